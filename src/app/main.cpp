// harvester: the game, in a window or headless.

#include <cstdio>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    hi::Options options;
    std::string error;
    if (!hi::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "harvester: %s\n%s", error.c_str(), hi::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(hi::UsageText(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the frames run after main has returned: the game lives on.
    static hi::GameApp* app = new hi::GameApp(std::move(options));
    return app->Run();
#else
    hi::GameApp app(std::move(options));
    return app.Run();
#endif
}
