#pragma once
// The page around the browser version: its frame loop, its settings from the URL, the state
// it shows, and the data folder's way to the browser's persistent storage. The page itself
// (web/index.html) mounts the data folder from IndexedDB before the program starts, holds the
// one-tab lock and shows the loading bar; this is the program's side of it.

#include <filesystem>
#include <functional>
#include <string>

namespace hi::web {

// ?fixed=1: frames of exactly 1/60 s, back to back as fast as the page runs them.
bool FixedFrames();

// Runs `frame` once per animation frame of the browser (or, `backToBack`, again as soon as the
// browser has handled its events) until it returns false. Returns at once: the browser calls.
void RunLoop(std::function<bool()> frame, bool backToBack);

// What the page's harvesterState() returns while the game runs: the state line.
void SetStateSource(std::function<std::string()> source);

// Watches the data folder and writes it to persistent storage soon after a change. Call once
// a frame.
void WatchSaves(const std::filesystem::path& dataDir);
// The next write goes at once (the page hides: the player may not come back).
void SaveNow(const std::filesystem::path& dataDir);

// The end of the run: the data folder is written to persistent storage, then the page shows
// `state` in <pre id="state"> and harvesterState() returns it; `code` is the exit code.
void EndRun(const std::string& state, int code);

}  // namespace hi::web
