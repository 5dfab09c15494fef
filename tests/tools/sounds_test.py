#!/usr/bin/env python3
"""The committed sounds are exactly what the generator writes, and they pass its listening check."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TOOL = os.path.join(ROOT, "tools", "sounds", "make_sounds.py")
COMMITTED = os.path.join(ROOT, "assets", "sounds")


def main():
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, TOOL, fresh], check=True, stdout=subprocess.DEVNULL)
        made = sorted(os.listdir(fresh))
        committed = sorted(f for f in os.listdir(COMMITTED) if f.endswith(".wav"))
        if made != committed:
            print(f"generator writes {made}, assets/sounds holds {committed}", file=sys.stderr)
            return 1
        stale = [f for f in made if not filecmp.cmp(os.path.join(fresh, f), os.path.join(COMMITTED, f), shallow=False)]
        if stale:
            print(f"assets/sounds is stale, rerun {TOOL}: {stale}", file=sys.stderr)
            return 1
    return subprocess.run([sys.executable, TOOL, "--check", COMMITTED], stdout=subprocess.DEVNULL).returncode


if __name__ == "__main__":
    sys.exit(main())
