"""./play without a display says so at once: before setting up or building anything.

The real script runs in a copy of the checkout's top level whose setup step and cmake are
stand-ins that write down that they ran."""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run(args, display):
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(os.path.join(ROOT, "play"), tmp)
        os.makedirs(os.path.join(tmp, "scripts"))
        calls = os.path.join(tmp, "calls")
        with open(os.path.join(tmp, "scripts", "setup.sh"), "w") as f:
            f.write(f"echo setup >> '{calls}'\n")
        bin_dir = os.path.join(tmp, "bin")
        os.makedirs(bin_dir)
        cmake = os.path.join(bin_dir, "cmake")
        with open(cmake, "w") as f:
            f.write(f"#!/bin/sh\necho cmake \"$@\" >> '{calls}'\n")
        os.chmod(cmake, 0o755)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
        if display:
            env["DISPLAY"] = display
        r = subprocess.run(["bash", os.path.join(tmp, "play")] + args, env=env, capture_output=True,
                           text=True, timeout=60, stdin=subprocess.DEVNULL)
        ran = open(calls).read() if os.path.exists(calls) else ""
        return r, ran


def main():
    failures = []
    r, ran = run([], None)
    if r.returncode != 1 or "no display" not in r.stderr:
        failures.append(f"without a display: exit {r.returncode}, stderr {r.stderr!r}")
    if ran:
        failures.append(f"without a display it still ran: {ran!r}")
    # Headless needs no display: it sets up and builds (the stand-in build makes no program,
    # so the run itself fails afterwards).
    r, ran = run(["--headless"], None)
    if "setup" not in ran or "cmake" not in ran:
        failures.append(f"--headless without a display did not build: {ran!r}")
    r, ran = run([], ":99")
    if "setup" not in ran or "cmake" not in ran:
        failures.append(f"with a display it did not build: {ran!r}")
    for f in failures:
        print("FAIL:", f)
    print(f"{3 - min(len(failures), 3)} passed, {min(len(failures), 3)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
