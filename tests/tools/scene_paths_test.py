#!/usr/bin/env python3
"""Paths into the scenes' canvas come from the generated src/config/ScenePaths.h: no other C++ file
in src/ or tests/ spells one out as "Canvas/...", where a renamed window would slip past the
compiler. The check is first run over a small planted tree, so it is known to find a literal
wherever code can hide one (a plain string, an escaped one inside scenario JSON, a raw string).
"""
import os
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
HEADER = os.path.join("src", "config", "ScenePaths.h")
# A path as code passes it, and as a test looks for it in the autopilot's and the scenarios'
# click log ("click Canvas/MapWindow/..."), where a renamed window would slip past as well.
NEEDLES = ('"Canvas/', "click Canvas/")


def literals(root):
    """(file:line, text) of each line of a C++ file below root/src or root/tests naming a path
    under the canvas, the generated header aside."""
    found = []
    for top in ("src", "tests"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                if rel == HEADER:
                    continue
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        if any(needle in line for needle in NEEDLES):
                            found.append((f"{rel}:{number}", line.strip()))
    return found


PLANTED = {
    "src/app/Bot.cpp": 'Click("Canvas/MainWindow/SettingBtn");\n',
    "tests/ui/HudTest.cpp": 'Run("{\\"do\\":\\"click\\",\\"path\\":\\"Canvas/SettingWindow/Panel/CloseBtn\\"}");\n',
    "tests/ui/RawTest.cpp": 'const char* s = R"({"path": "Canvas/MapWindow"})";\n',
    "tests/app/LogTest.cpp": 'EXPECT_EQ(Count(r.err, "click Canvas/MapWindow/Panel/CloseBtn"), 1u);\n',
}
CLEAN = {
    HEADER: 'constexpr const char* Root = "Canvas/MainWindow";\n',
    "src/app/Ok.cpp": 'Click(paths::hud::SettingBtn);\nFind("TestCanvas/Panel");\n',
    "tests/data/Scene.json": '{"path": "Canvas/MainWindow"}\n',
}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**CLEAN, **PLANTED}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        named = sorted(where.split(":")[0] for where, _ in literals(root))
        want = sorted(os.path.normpath(rel) for rel in PLANTED)
        if named != want:
            print(f"FAIL the check found {named} in the planted tree, not {want}")
            return False
    return True


def main():
    if not self_test():
        return 1
    found = literals(ROOT)
    for where, text in found:
        print(f"{where}: a scene path spelled out: {text}")
    if found:
        print(f"FAIL {len(found)} scene paths spelled out; use the constants of {HEADER} "
              "(tools/islands/scene_paths.py lists them)")
        return 1
    print("no scene path spelled out outside the generated header")
    return 0


if __name__ == "__main__":
    sys.exit(main())
