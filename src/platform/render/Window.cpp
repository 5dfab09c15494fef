#include "platform/render/Window.h"

#include <SDL.h>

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
    Renderer* renderer = nullptr;  // the one made by CreateRenderer, kept in size

    ~Impl() {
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
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return {
            static_cast<float>(x) * static_cast<float>(DrawableW()) / static_cast<float>(ww > 0 ? ww : 1),
            static_cast<float>(y) * static_cast<float>(DrawableH()) / static_cast<float>(wh > 0 ? wh : 1)};
    }
    void SyncSize() {
        if (feedsInput)
            Input::SetScreenSize({static_cast<float>(DrawableW()), static_cast<float>(DrawableH())});
        if (renderer) renderer->SetViewportSize(DrawableW(), DrawableH());
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Fingers come as finger events; the mouse copies SDL would make of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); run with --headless to play without one";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->feedsInput = settings.feedsInput;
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
    impl->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    impl->SyncSize();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

WindowEvents Window::PollEvents(int timeoutMs) {
    WindowEvents out;
    Impl& w = *impl_;
    SDL_Event e;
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
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::InjectPointer(0, w.ToPixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (!w.feedsInput) break;
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                Input::InjectPointer(0, w.ToPixels(e.motion.x, e.motion.y), true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!w.feedsInput) break;
                Vec2 p{e.tfinger.x * static_cast<float>(w.DrawableW()),
                       e.tfinger.y * static_cast<float>(w.DrawableH())};
                int id = w.fingers.Take(e.tfinger.fingerId);
                Input::InjectPointer(id, p, e.type != SDL_FINGERUP);
                if (e.type == SDL_FINGERUP) w.fingers.Release(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                if (!name || !*name) break;
                if (w.feedsInput) Input::InjectKey(name, e.type == SDL_KEYDOWN);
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

bool Window::isOpenGlEs() const {
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    return profile == SDL_GL_CONTEXT_PROFILE_ES;
}

void Window::ToggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->SyncSize();
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

std::unique_ptr<Renderer> Window::CreateRenderer(std::string& error) {
    auto backend = CreateGlBackend(error);
    if (!backend) return nullptr;
    auto r = std::make_unique<Renderer>(std::move(backend));
    impl_->renderer = r.get();
    impl_->SyncSize();
    return r;
}

}  // namespace hi
