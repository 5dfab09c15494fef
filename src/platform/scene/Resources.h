#pragma once
// Resources by path under `assets/`, with an optional overlay folder laid over it.
//
//   "Rock/Tree01"       -> assets/Rock/Tree01.json, a template (loaded once, then cloned)
//   "config"            -> assets/config.json, text
//   scene "MainScene"   -> assets/scenes/MainScene.json
//
// A path that names no file gives null; a file that exists but is malformed is a content
// error reported with the file, line and column (or the place in the file) and what was
// expected.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hi {

class Engine;
class GameObject;

class Resources {
public:
    explicit Resources(Engine& engine);
    ~Resources();

    // The folder holding the game's assets; the overlay, if set, is searched first.
    static void SetBaseDir(std::filesystem::path dir);
    static void SetOverlayDir(std::filesystem::path dir);
    static const std::filesystem::path& BaseDir();
    static const std::filesystem::path& OverlayDir();

    // The file that `relative` names (overlay first), or empty when neither has it.
    std::filesystem::path Resolve(std::string_view relative) const;

    // Text of "PATH.json" or "PATH.txt" (for "config"), or nullopt when absent; a read failure
    // sets `error`.
    std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr);

    // The template at `path` (an asset object, never active), or nullptr if there is none.
    // A malformed file is reported to the engine as fatal and gives nullptr.
    GameObject* Load(std::string_view path);
    // As Load, but a malformed file's message goes to `error` instead.
    GameObject* TryLoad(std::string_view path, std::string* error);

    // Builds the asset roots of a scene file; false with `error` on malformed content.
    bool LoadSceneRoots(const std::string& sceneName, std::vector<GameObject*>& roots, std::string* error);
    // The same in two halves, which a scene load runs in two frames so that neither is long:
    // the file read and parsed (null with `error` when it is missing or not JSON), then the
    // roots built from it.
    struct ParsedScene;
    std::shared_ptr<const ParsedScene> ParseScene(const std::string& sceneName, std::string* error);
    bool BuildScene(const ParsedScene& scene, std::vector<GameObject*>& roots, std::string* error);

    // Builds asset roots from JSON text (used by tests and tools); `origin` names the text
    // in messages.
    bool BuildFromText(const std::string& text, const std::string& origin, std::vector<GameObject*>& roots,
                       std::string* error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hi
