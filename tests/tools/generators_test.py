#!/usr/bin/env python3
"""The committed content is exactly what its generators write.

The tools and assets are copied to a scratch folder, each generator is run there in turn, and
any file it writes differently from the committed one (or writes where nothing is committed)
fails the test, naming the generator to run again: below assets/, and the code's header of
scene paths and click-handler names. The sounds have a test of their own.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# In the order a content change is made: the table, the islands, then the scenes and pictures.
GENERATORS = [
    ["tools/config/make_config.py"],
    ["tools/islands/build_islands.py"],
    ["tools/islands/build_content.py", "--scene"],
    ["tools/ui/make_sprites.py"],
    ["tools/ui/gem_sprites.py"],
    ["tools/ui/make_gallery.py"],
]


def interpreter():
    """A Python that has Pillow: this one, or Debian's own, where the setup installs python3-pil."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([candidate, "-c", "import PIL"], capture_output=True).returncode == 0:
            return candidate
    sys.exit("no Python with Pillow (Debian's python3-pil) to run the sprite generators")


# Files outside assets/ that a generator writes: the scene paths the code uses.
GENERATED_SOURCES = ["src/config/ScenePaths.h"]


def differences(made, committed):
    """Files below `made` that are new or differ from their twin below `committed`."""
    found = []
    for root, _, files in os.walk(made):
        for name in files:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, made)
            twin = os.path.join(committed, rel)
            if not os.path.exists(twin) or not filecmp.cmp(path, twin, shallow=False):
                found.append(rel)
    return sorted(found)


def main():
    failures = 0
    python = interpreter()
    with tempfile.TemporaryDirectory() as scratch:
        for folder in ("tools", "assets"):
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(scratch, folder))
        seen = set()
        for command in GENERATORS:
            done = subprocess.run([python, os.path.join(scratch, command[0])] + command[1:],
                                  cwd=scratch, capture_output=True, text=True)
            name = " ".join(command)
            if done.returncode != 0:
                print(f"FAIL {name} exited {done.returncode}: {done.stderr.strip()}")
                failures += 1
                continue
            stale = differences(os.path.join(scratch, "assets"), os.path.join(ROOT, "assets"))
            for rel in GENERATED_SOURCES:
                made, committed = os.path.join(scratch, rel), os.path.join(ROOT, rel)
                if os.path.exists(made) and (not os.path.exists(committed) or
                                             not filecmp.cmp(made, committed, shallow=False)):
                    stale.append(rel)
            stale = [f for f in stale if f not in seen]
            seen.update(stale)
            if stale:
                shown = ", ".join(stale[:8]) + (f" and {len(stale) - 8} more" if len(stale) > 8 else "")
                print(f"FAIL the committed content differs from what {name} writes: {shown}; run it and commit its output")
                failures += 1
    print(f"{len(GENERATORS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
