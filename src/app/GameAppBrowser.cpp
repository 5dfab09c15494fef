// The browser's run of the game: the same frames as the desktop window's, called by the page's
// loop one at a time (web/index.html starts it and shows what it ends with).

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "app/StateReport.h"
#include "platform/log/Log.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/web/Browser.h"

namespace hi {
namespace {
constexpr double kFixedFrame = 1.0 / 60.0;
}

int GameApp::RunBrowser() {
    std::string error;
    window_ = Window::Open(WindowSettings{}, error);
    auto renderer = window_ ? window_->CreateRenderer(error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "harvester: %s\n", error.c_str());
        web::EndRun("", 1);
        return 1;
    }
    // Last among the modules: it draws what the others (the UI's list) put in the frame.
    engine_->AddModule(std::move(renderer));
    browserFixed_ = web::FixedFrames();
    browserPaused_ = !window_->focused();
    browserPacer_ = std::make_unique<FramePacer>();
    web::SetStateSource([this] { return BuildStateLine(*engine_, realSeconds_, bot_.get()); });
    Log::Info(std::string("the browser's page runs the game") +
              (browserFixed_ ? " in fixed frames of 1/60 s" : ""));
    web::RunLoop([this] { return BrowserFrame(); }, browserFixed_);
    return 0;
}

bool GameApp::BrowserFrame() {
    const WindowEvents ev = window_->PollEvents();
    if (ev.quit) return EndBrowserRun(Finish(0));
    const bool wasPaused = browserPaused_;
    HandleFocus(ev, *browserPacer_, browserPaused_);
    // Hidden, the page writes the save at once: a phone may end it without another word.
    if (browserPaused_ && !wasPaused) web::SaveNow(options_.dataDir);
    if (!browserPaused_) {
        const double dt = browserFixed_ ? kFixedFrame : browserPacer_->Tick();
        if (!Step(dt)) {
            std::fprintf(stderr, "harvester: %s\n", engine_->fatalError().c_str());
            return EndBrowserRun(2);
        }
        if (LimitReached()) return EndBrowserRun(Finish(0));
    }
    web::WatchSaves(options_.dataDir);
    return true;
}

bool GameApp::EndBrowserRun(int code) {
    web::EndRun(BuildStateLine(*engine_, realSeconds_, bot_.get()), code);
    return false;
}

}  // namespace hi
