#include "platform/web/Browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/web/SaveFlush.h"

namespace hi::web {
namespace {

std::function<bool()> gFrame;
std::function<std::string()> gState;
std::string gStateText;  // keeps the text harvesterState() was handed alive
SaveFlush gFlush;
std::uint64_t gWritten = 0;  // the data folder's signature when last seen

double Now() {
    return emscripten_get_now() / 1000.0;
}

void OnFrame(void*) {
    static bool first = true;
    if (first) {
        first = false;
        EM_ASM({ Module.hi.firstFrame(); });  // the loading cover goes
    }
    if (gFrame && !gFrame()) {
        emscripten_cancel_main_loop();
        gFrame = nullptr;
    }
}

// Names, sizes and change times of the data folder's files, folded into one number: it changes
// with every commit of the store (its write-ahead log grows or is rewritten) and every log line.
std::uint64_t Signature(const std::filesystem::path& dir) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        for (char c : it->path().filename().string()) mix(static_cast<unsigned char>(c));
        mix(static_cast<std::uint64_t>(it->file_size(e)));
        mix(static_cast<std::uint64_t>(it->last_write_time(e).time_since_epoch().count()));
    }
    return h;
}

// A write the page started has ended: 1 done, 0 failed, -1 still running.
int WriteState() {
    return EM_ASM_INT({ return Module.hi.saving ? -1 : (Module.hi.saveFailed ? 0 : 1); });
}

void Pump(const std::filesystem::path& dataDir) {
    const double now = Now();
    if (gFlush.writing()) {
        int state = WriteState();
        if (state < 0) return;
        gFlush.Finished(state == 1);
        if (state == 0)
            Log::Error("saves: the browser's storage refused the data folder's write; trying again");
    }
    const std::uint64_t signature = Signature(dataDir);
    if (signature != gWritten) {
        gWritten = signature;
        gFlush.Changed(now);
    }
    if (gFlush.Due(now)) EM_ASM({ Module.hi.save(); });
}

}  // namespace

bool FixedFrames() {
    return EM_ASM_INT({ return Module.hi && Module.hi.fixed ? 1 : 0; }) != 0;
}

void RunLoop(std::function<bool()> frame, bool backToBack) {
    gFrame = std::move(frame);
    emscripten_set_main_loop_arg(&OnFrame, nullptr, 0, 0);
    if (backToBack) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

void SetStateSource(std::function<std::string()> source) {
    gState = std::move(source);
}

void WatchSaves(const std::filesystem::path& dataDir) {
    Pump(dataDir);
}

void SaveNow(const std::filesystem::path& dataDir) {
    gFlush.Urgent();
    Pump(dataDir);
}

void EndRun(const std::string& state, int code) {
    gStateText = state;
    gState = nullptr;
    EM_ASM({ Module.hi.finish(UTF8ToString($0), $1); }, gStateText.c_str(), code);
}

}  // namespace hi::web

// The page's harvesterState(): the state line now, or the final one once the run has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hi_web_state() {
    using namespace hi::web;
    if (gState) gStateText = gState();
    return gStateText.c_str();
}
