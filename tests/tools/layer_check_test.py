#!/usr/bin/env python3
"""The layer check passes a tree in order and fails, naming the file, on each planted fault."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

CLEAN = {
    "platform/scene/Engine.h": '#include <vector>\n#include <SDL2/SDL.h>\n',
    "events/Bus.h": '#include "platform/scene/Component.h"\n',
    "config/Config.h": '#include "events/Bus.h"\n',
    "save/UserData.h": '#include "platform/scene/Component.h"\n#include "config/Config.h"\n',
    "feedback/Sound.h": '#include "save/UserData.h"\n',
    "world/car/Car.h": '#include "save/UserData.h"\n#include "economy/Load.h"\n',
    "economy/Load.h": '#include "ads/Ads.h"\n',
    "ads/Ads.h": '#include "feedback/Sound.h"\n',
    "ui/Hud.h": '#include "world/car/Car.h"\n',
    "app/Main.cpp": '#include "ui/Hud.h"\n',
}

FAULTS = [
    ("platform/scene/Engine.h", '#include "events/Bus.h"\n', "from the higher layer 'events'"),
    # The core's folders keep their own order: the bus knows nothing of saves.
    ("events/Bus.h", '#include "save/UserData.h"\n', "from the higher layer 'save'"),
    ("config/Config.h", '#include "feedback/Sound.h"\n', "from the higher layer 'feedback'"),
    ("save/UserData.h", '#include "ads/Ads.h"\n', "from the higher layer 'ads'"),
    ("world/car/Car.h", '#include "ui/Hud.h"\n', "from the higher layer 'ui'"),
    ("ads/Ads.h", '#include "economy/Load.h"\n', "include each other"),
    ("economy/Load.h", '#include <btBulletDynamicsCommon.h>\n', "third-party header"),
    ("ui/Hud.h", '#include "app/Main.h"\n', "from the higher layer 'app'"),
    ("world/car/Car.h", '#include "platform/scene/Engine.h"\n', "a game header includes the engine header"),
    # A path that climbs out of its folder names the file the compiler finds.
    ("save/UserData.h", '#include "../ui/Hud.h"\n', "from the higher layer 'ui'"),
    ("world/car/Car.h", '#include "../../app/Main.cpp"\n', "from the higher layer 'app'"),
    # world -> economy -> ads are in the clean tree; ads -> world closes a loop of three.
    ("ads/Ads.h", '#include "world/car/Car.h"\n', "include each other in a loop"),
    # The preprocessor takes blanks around the hash as well, so the check must too.
    ("save/UserData.h", '# include "ads/Ads.h"\n', "from the higher layer 'ads'"),
    ("ui/Hud.h", '  #  include "app/Main.h"\n', "from the higher layer 'app'"),
    ("economy/Load.h", '#\tinclude <btBulletDynamicsCommon.h>\n', "third-party header"),
]


def run(files):
    with tempfile.TemporaryDirectory() as src:
        for rel, text in files.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return done.returncode, done.stderr


def main():
    failures = 0
    code, err = run(CLEAN)
    if code != 0:
        print(f"FAIL clean tree rejected: {err}")
        failures += 1
    for rel, planted, expected in FAULTS:
        files = dict(CLEAN)
        files[rel] = files[rel] + planted
        code, err = run(files)
        if code == 0 or expected not in err or os.path.basename(rel) not in err:
            print(f"FAIL planted {planted.strip()} in {rel}: exit {code}, said: {err.strip()}")
            failures += 1
    print(f"{1 + len(FAULTS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
