#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. It turns mouse,
// finger and key events into Input's pointers and keys (the mouse is pointer 0, fingers
// 1 and up) and reports focus, resize and close.

#include <memory>
#include <string>

namespace hi {

class Renderer;

struct WindowSettings {
    int width = 540;  // window points; pixels on a high-DPI screen may be more
    int height = 960;
    std::string title = "Harvester Isles";
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of desktop 3.3 core, as a phone has (tests of the
    // shaders' common subset).
    bool openGlEs = false;
    // False while a replay feeds Input: the window then only shows the run, and the viewer's
    // mouse, keys and window size stay out of it.
    bool feedsInput = true;
    // A renderer made slow on purpose, for tests of what a weak device sees: every present
    // takes this many seconds longer, for the first `slowPresentFor` seconds after the window
    // opens (for good when 0).
    double slowPresent = 0;
    double slowPresentFor = 0;
};

struct WindowEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;
};

class Window {
public:
    // Opens the window and its context; nullptr with `error` when that fails.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event (F11 toggles full screen) and feeds Input; with
    // `timeoutMs` > 0 first waits that long for one (used while the game is paused).
    WindowEvents PollEvents(int timeoutMs = 0);
    bool focused() const;
    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const;
    // The context is OpenGL ES (else desktop core).
    bool isOpenGlEs() const;
    void ToggleFullscreen();
    // Presents the frame (the slow present's delay included).
    void SwapBuffers();
    // The OpenGL renderer drawing into this window; nullptr with `error` if its shaders fail.
    std::unique_ptr<Renderer> CreateRenderer(std::string& error);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hi
