#include "platform/android/DesktopVibrator.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace hi {

namespace {

VibrationRecord& MutableRecord() {
    static VibrationRecord record;
    return record;
}

double Now() {
    return Engine::Exists() ? Engine::Get().unscaledTime() : 0.0;
}

// Both motors at three quarters: clearly felt, short of the harshest setting.
constexpr Uint16 kRumbleStrength = 0xC000;

}  // namespace

// The SDL side: the controller subsystem, started on the first pulse, and one open controller.
struct DesktopVibrator::Controller {
    bool triedSubsystem = false;
    bool haveSubsystem = false;
    SDL_GameController* pad = nullptr;

    // The subsystem may have been shut down with the rest of SDL (at exit): then every
    // controller SDL handed out is already freed and must not be touched.
    bool SubsystemUp() const { return haveSubsystem && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }

    SDL_GameController* Pad() {
        if (!triedSubsystem) {
            triedSubsystem = true;
            haveSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            if (!haveSubsystem)
                Log::Info(std::string("Vibrator: no game controllers (") + SDL_GetError() + ")");
        }
        if (!SubsystemUp()) return nullptr;
        if (pad && !SDL_GameControllerGetAttached(pad)) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
        for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
        return pad;
    }

    ~Controller() {
        if (!SubsystemUp()) return;
        if (pad) SDL_GameControllerClose(pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

DesktopVibrator::DesktopVibrator() : controller_(std::make_unique<Controller>()) {
    ++MutableRecord().created;
}

DesktopVibrator::~DesktopVibrator() = default;

const VibrationRecord& DesktopVibrator::Record() {
    return MutableRecord();
}

void DesktopVibrator::ClearRecord() {
    MutableRecord() = {};
}

JavaResult DesktopVibrator::Call(std::string_view method, const JavaArgs& args) {
    if (method == "Init" && ArgsMatch(args, {JavaType::Object})) {
        // Without an activity a phone could not reach its vibrator service.
        const bool ok = static_cast<bool>(args[0].object);
        if (ok) ++MutableRecord().initialised;
        return JavaResult::Of(JavaValue::Bool(ok));
    }
    if (method == "StartVibrator" && ArgsMatch(args, {JavaType::Int})) {
        if (args[0].number > 0) {
            MutableRecord().pulses.push_back({static_cast<int>(args[0].number), Now()});
            Rumble(static_cast<int>(args[0].number));
        }
        return JavaResult::Void();
    }
    if (method == "LoopStartVibrator" && ArgsMatch(args, {JavaType::LongArray, JavaType::Int})) {
        // A pattern alternates waits and pulses, starting with a wait. The desktop plays it once
        // (a repeating pattern would only end on "StopVibrator") and rumbles only its first
        // pulse, having no timer of its own for the later ones; the record holds them all.
        double at = Now();
        int firstPulse = 0;
        const auto& pattern = args[0].longs;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const int ms = static_cast<int>(std::clamp<std::int64_t>(pattern[i], 0, 3'600'000));
            if (i % 2 == 1 && ms > 0) {
                MutableRecord().pulses.push_back({ms, at});
                if (firstPulse == 0) firstPulse = ms;
            }
            at += ms / 1000.0;
        }
        if (firstPulse > 0) Rumble(firstPulse);
        return JavaResult::Void();
    }
    if (method == "StopVibrator" && args.empty()) {
        ++MutableRecord().stops;
        if (SDL_GameController* pad = controller_->Pad()) SDL_GameControllerRumble(pad, 0, 0, 0);
        return JavaResult::Void();
    }
    return JavaResult::Fail("NoSuchMethodError: " + std::string(kJavaName) + "." + std::string(method));
}

void DesktopVibrator::Rumble(int ms) {
#ifdef __EMSCRIPTEN__
    // A phone's browser vibrates the phone itself (where the page may: Android's do).
    EM_ASM(
        {
            if (navigator.vibrate && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
                navigator.vibrate($0);
        },
        ms);
#endif
    if (SDL_GameController* pad = controller_->Pad())
        SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, static_cast<Uint32>(ms));
}

}  // namespace hi
