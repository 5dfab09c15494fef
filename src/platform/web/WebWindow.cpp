// The browser's window: the page's canvas (#canvas) with a WebGL2 context, which the renderer
// drives through its OpenGL ES 3.0 path. Fingers, the mouse and keys reach Input as the
// desktop window feeds them (the mouse is pointer 0, fingers 1 and up); a hidden page is a
// lost focus. The canvas fills the page; its pixels follow the page's size at the device's
// pixel ratio, at most kMaxPixelRatio (a weak phone's fill rate).

#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/input/FingerIds.h"
#include "platform/input/Input.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace hi {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;

// The key's name as the desktop's SDL names it ("A", "Escape", "Space", "F11").
std::string KeyName(const EmscriptenKeyboardEvent& e) {
    std::string key = e.key;
    if (key.size() == 1) {
        if (key == " ") return "Space";
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    }
    if (key == "Enter") return "Return";
    if (key == "ArrowLeft") return "Left";
    if (key == "ArrowRight") return "Right";
    if (key == "ArrowUp") return "Up";
    if (key == "ArrowDown") return "Down";
    return key;
}

}  // namespace

struct Window::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool focused = true;
    bool feedsInput = true;
    FingerIds fingers;
    Renderer* renderer = nullptr;
    WindowEvents pending;  // what the page's callbacks saw since the last PollEvents
    int width = 0, height = 0;
    double ratio = 1;  // canvas pixels per CSS pixel

    // The canvas's pixels to its CSS size times the capped pixel ratio.
    void Fit() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
        int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        if (w == width && h == height) return;
        width = w;
        height = h;
        emscripten_set_canvas_element_size(kCanvas, w, h);
        if (feedsInput) Input::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        if (renderer) renderer->SetViewportSize(w, h);
        pending.resized = true;
    }
    Vec2 ToPixels(long cssX, long cssY) const {
        return {static_cast<float>(static_cast<double>(cssX) * ratio),
                static_cast<float>(static_cast<double>(cssY) * ratio)};
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        Impl& w = *static_cast<Impl*>(self);
        if (!w.feedsInput) return EM_TRUE;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
            // A finger that went down outside the canvas is not the game's.
            if (type != EMSCRIPTEN_EVENT_TOUCHSTART && !w.fingers.Holds(t.identifier)) continue;
            const int id = w.fingers.Take(t.identifier);
            Input::InjectPointer(id, w.ToPixels(t.targetX, t.targetY), !up);
            if (up) w.fingers.Release(t.identifier);
        }
        // Handled here: no scrolling, zooming, long-press menu or mouse copies of the touch.
        return EM_TRUE;
    }
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        Impl& w = *static_cast<Impl*>(self);
        if (!w.feedsInput || e->button != 0) return EM_FALSE;
        const Vec2 p = w.ToPixels(e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            Input::InjectPointer(0, p, true);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            Input::InjectPointer(0, p, false);
        } else if (e->buttons & 1) {
            Input::InjectPointer(0, p, true);
        }
        return EM_TRUE;
    }
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        Impl& w = *static_cast<Impl*>(self);
        if (e->repeat) return EM_FALSE;
        const std::string name = KeyName(*e);
        if (name.empty()) return EM_FALSE;
        if (w.feedsInput) Input::InjectKey(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_FALSE;  // the browser's own keys (reload, devtools) keep working
    }
    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<Impl*>(self)->Fit();
        return EM_FALSE;
    }
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        Impl& w = *static_cast<Impl*>(self);
        const bool visible = !e->hidden;
        if (visible == w.focused) return EM_FALSE;
        w.focused = visible;
        (visible ? w.pending.focusGained : w.pending.focusLost) = true;
        return EM_FALSE;
    }
    static EM_BOOL OnLost(int, const void*, void* self) {
        static_cast<Impl*>(self)->pending.quit = true;
        return EM_FALSE;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    emscripten_html5_remove_all_event_listeners();
    if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->feedsInput = settings.feedsInput;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    impl->context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (impl->context <= 0) {
        error = "this browser has no WebGL2, which the game draws with";
        impl->context = 0;
        return nullptr;
    }
    emscripten_webgl_make_context_current(impl->context);
    Impl* self = impl.get();
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, &Impl::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, &Impl::OnMouse);
    // Moves and the release count outside the canvas too, as a drag leaves it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, &Impl::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, &Impl::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnResize);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, &Impl::OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, self, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(&Impl::OnLost));
    impl->Fit();
    impl->pending = {};
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        impl->focused = !visibility.hidden;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

WindowEvents Window::PollEvents(int) {
    // The browser delivers events between frames; a rotation may not send a resize everywhere.
    impl_->Fit();
    WindowEvents out = impl_->pending;
    impl_->pending = {};
    return out;
}

bool Window::focused() const {
    return impl_->focused;
}
int Window::drawableWidth() const {
    return impl_->width;
}
int Window::drawableHeight() const {
    return impl_->height;
}
bool Window::vsync() const {
    return true;  // the browser paces its animation frames to the display
}
bool Window::isOpenGlEs() const {
    return true;
}

void Window::ToggleFullscreen() {
    EmscriptenFullscreenChangeEvent state;
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
}

void Window::SwapBuffers() {
    // The browser shows the canvas when the frame's callback returns.
}

std::unique_ptr<Renderer> Window::CreateRenderer(std::string& error) {
    auto backend = CreateGlBackend(error);
    if (!backend) return nullptr;
    auto r = std::make_unique<Renderer>(std::move(backend));
    impl_->renderer = r.get();
    r->SetViewportSize(impl_->width, impl_->height);
    return r;
}

}  // namespace hi
