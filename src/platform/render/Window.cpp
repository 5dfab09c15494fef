/*
 * Opens an SDL2 window with an OpenGL context and turns SDL's event queue into calls on Input.
 * Open fills an Impl, which owns the SDL handles and releases them in its destructor, also when
 * opening fails halfway. From then on the caller polls events, draws and swaps buffers; PollEvents
 * updates the focus, stick and pad state kept in Impl and returns the rest as flags. Positions
 * reach Input in drawable pixels, and SyncSize hands that same pixel size to Input and the
 * renderer. With feedsInput off Input gets nothing from here, while resizing and F11 still work.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "platform/input/FingerIds.h"
#include "platform/input/Input.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Renderer.h"

namespace hi {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool focused = true;
    bool vsync = false;
    bool fullscreen = false;
    bool feedsInput = true;
    FingerIds fingers;             // SDL finger -> pointer id (1 and up)
    // Not owned: CreateRenderer gives the renderer to its caller. This pointer is not cleared when
    // the renderer dies, so the renderer has to outlive the last resize handled here.
    Renderer* renderer = nullptr;  // the one made by CreateRenderer, kept in size
    double slowPresent = 0, slowPresentFor = 0;
    std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    // Gamepads plugged in, by joystick instance id; the first one's left stick drives.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    bool haveControllers = false;
    // The last stick position seen, shared by all pads; FeedStick compares against it to skip
    // repeats.
    Vec2 stick{};

    // Undoes Open in reverse: pads close while their subsystem still runs, and the context goes
    // before its window. The null checks cover an Open that stopped before making one of them.
    ~Impl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (haveControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last SDL user out shuts SDL down, with what it started behind our back (D-Bus).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    int DrawableW() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return w;
    }
    int DrawableH() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return h;
    }
    // Window points to drawable pixels (they differ on high-DPI screens).
    Vec2 ToPixels(int x, int y) const {
        // Starting at 1 and testing for 0 below keep the division defined for a window without
        // size. With a 540-point window on 1080 pixels, x = 100 becomes 100 * 1080 / 540 = 200.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return {
            static_cast<float>(x) * static_cast<float>(DrawableW()) / static_cast<float>(ww > 0 ? ww : 1),
            static_cast<float>(y) * static_cast<float>(DrawableH()) / static_cast<float>(wh > 0 ? wh : 1)};
    }
    void SyncSize() {
        // In a replay Input keeps the screen size it was given elsewhere; the renderer still
        // follows the real window.
        if (feedsInput)
            Input::SetScreenSize({static_cast<float>(DrawableW()), static_cast<float>(DrawableH())});
        if (renderer) renderer->SetViewportSize(DrawableW(), DrawableH());
    }
    // The stick of the pad that moved, each axis -1..1 with y up, fed when it changed.
    void FeedStick(SDL_GameController* pad) {
        // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
        // the clamp brings it back.
        auto axis = [pad](SDL_GameControllerAxis a) {
            return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f, -1.0f, 1.0f);
        };
        // SDL's stick y grows downwards, hence the minus sign.
        const Vec2 now(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
        if (now.x == stick.x && now.y == stick.y) return;
        stick = now;
        if (feedsInput) Input::InjectStick(now);
    }
};

namespace {
// A pad's buttons by their place, the same on every layout (south is A on one maker's pads
// and the cross on another's).
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Pad South";
        case SDL_CONTROLLER_BUTTON_B:
            return "Pad East";
        case SDL_CONTROLLER_BUTTON_X:
            return "Pad West";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Pad North";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Pad Right";
        case SDL_CONTROLLER_BUTTON_START:
            return "Pad Start";
        // PollEvents drops a button that has no name here.
        default:
            return nullptr;
    }
}
}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Window::~Window() = default;

// Each failure after the Impl is made just sets the error and returns; the Impl's destructor then
// releases whatever was already opened.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // Keeps a full-screen window on show when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Fingers come as finger events; the mouse copies SDL would make of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Must succeed before an Impl exists, since the Impl's destructor quits these subsystems
    // without asking.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run with --headless to play without one";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->feedsInput = settings.feedsInput;
    impl->slowPresent = settings.slowPresent;
    impl->slowPresentFor = settings.slowPresentFor;
    // Without the controller subsystem the game plays on with mouse and keys.
    impl->haveControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL reads these attributes while creating the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error =
            std::string(settings.openGlEs ? "no OpenGL ES 3.0 context (" : "no OpenGL 3.3 core context (") +
            SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Vsync counts as on only if it was asked for and the driver accepted it (0 means success).
    // Otherwise the interval is set to 0 explicitly, so that the driver's default does not decide.
    impl->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    // Tells Input the size before the first event; there is no renderer to size yet.
    impl->SyncSize();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

WindowEvents Window::PollEvents(int timeoutMs) {
    WindowEvents out;
    Impl& w = *impl_;
    SDL_Event e;
    // Waits for the first event only, and the loop then drains the rest without waiting. If the
    // wait runs out, the loop is skipped and all flags come back false.
    bool have = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) != 0 : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.quit = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        w.focused = false;
                        out.focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        w.focused = true;
                        out.focusGained = true;
                        break;
                    // Sent for size changes made by the program too, not just for those made by
                    // the user.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        w.SyncSize();
                        out.resized = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (!w.feedsInput) break;
                // Only the left button acts as a pointer. The touch id test drops finger copies
                // even if the hint set in Open has no effect.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::InjectPointer(0, w.ToPixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (!w.feedsInput) break;
                // Motion counts only while the left button is held, so hovering never looks like a
                // touch.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                Input::InjectPointer(0, w.ToPixels(e.motion.x, e.motion.y), true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!w.feedsInput) break;
                // Finger positions are fractions of the window, so they scale straight to pixels
                // without ToPixels: 0.5 on a 1080-pixel width is 540.
                Vec2 p{e.tfinger.x * static_cast<float>(w.DrawableW()),
                       e.tfinger.y * static_cast<float>(w.DrawableH())};
                int id = w.fingers.Take(e.tfinger.fingerId);
                Input::InjectPointer(id, p, e.type != SDL_FINGERUP);
                // Released only after the lift has been injected, so that the lift goes out under
                // the same id as the touch.
                if (e.type == SDL_FINGERUP) w.fingers.Release(e.tfinger.fingerId);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (!w.feedsInput || e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports the opposite sign; turning it back gives one meaning to
                // both settings, so a flipped -2 counts as 2.
                const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                          ? -static_cast<float>(e.wheel.y)
                                          : static_cast<float>(e.wheel.y);
                // A purely sideways scroll has y = 0 and is not passed on.
                if (notches != 0) Input::InjectWheel(w.ToPixels(x, y), notches);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, while the later events carry an instance id. The
                // map is therefore keyed by the id asked from the opened pad.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    w.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = w.pads.find(e.cdevice.which); it != w.pads.end()) {
                    SDL_GameControllerClose(it->second);
                    w.pads.erase(it);
                    // An unplugged pad sends no final axis event, so a tilted stick would stay
                    // tilted for Input. The stick is shared, so removing any pad centres it.
                    if (w.stick.x != 0 || w.stick.y != 0) {
                        w.stick = Vec2();
                        if (w.feedsInput) Input::InjectStick(Vec2());
                    }
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto it = w.pads.find(e.caxis.which); it != w.pads.end()) w.FeedStick(it->second);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = PadButtonName(e.cbutton.button);
                if (name && w.feedsInput) Input::InjectKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key is one press and one release for Input, without the system's repeats
                // between them.
                if (e.key.repeat) break;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                if (!name || !*name) break;
                if (w.feedsInput) Input::InjectKey(name, e.type == SDL_KEYDOWN);
                // Outside the feedsInput test, so the viewer of a replay can still switch to full
                // screen.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                break;
            }
            default:
                break;
        }
    }
    return out;
}

bool Window::focused() const {
    return impl_->focused;
}
int Window::drawableWidth() const {
    return impl_->DrawableW();
}
int Window::drawableHeight() const {
    return impl_->DrawableH();
}
bool Window::vsync() const {
    return impl_->vsync;
}

// Asks SDL about the context in use instead of remembering the setting. If the query fails,
// profile stays 0 and the answer is false.
bool Window::isOpenGlEs() const {
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    return profile == SDL_GL_CONTEXT_PROFILE_ES;
}

void Window::ToggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    // The desktop variant covers the screen at its current resolution, without a mode change.
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->SyncSize();
}

// The delay comes after the real swap. With slowPresent 0.05 and slowPresentFor 10, each call
// sleeps 50 ms more until 10 seconds after opening; with slowPresentFor 0 the sleeping never ends.
void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
    if (impl_->slowPresent <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (impl_->slowPresentFor > 0 &&
        std::chrono::duration<double>(now - impl_->opened).count() >= impl_->slowPresentFor)
        return;
    std::this_thread::sleep_for(std::chrono::duration<double>(impl_->slowPresent));
}

// Needs the context that Open made current. The SyncSize call gives the new renderer its viewport
// at once, as no resize event may come for a long time.
std::unique_ptr<Renderer> Window::CreateRenderer(std::string& error) {
    auto backend = CreateGlBackend(error);
    if (!backend) return nullptr;
    auto r = std::make_unique<Renderer>(std::move(backend));
    impl_->renderer = r.get();
    impl_->SyncSize();
    return r;
}

}  // namespace hi
