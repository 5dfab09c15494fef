// Scene loading: staging a scene file and activating it in place of the loaded scenes.

#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/EngineDetail.h"

namespace hi {

// ----------------------------------------------------------------------------------------
// Scenes

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    pendingScenes_.push_back({op, nullptr, {}, false});
    return op;
}

void Engine::LoadScene(const std::string& name) {
    LoadSceneAsync(name);
    if (!inFrame_) ProcessSceneLoads();
}

void Engine::ProcessSceneLoads() {
    if (pendingScenes_.empty()) return;
    // Activation runs Awake/OnEnable, which may ask for further loads: work on a copy.
    std::vector<PendingScene> pending = std::move(pendingScenes_);
    pendingScenes_.clear();
    std::vector<PendingScene> keep;
    for (PendingScene& p : pending) {
        if (!p.staged) {
            // While the load waits for leave to activate (behind a loading screen), the file is
            // read and parsed in one frame and the roots built in the next: two shorter frames
            // instead of one long one. A load free to activate does it all in this frame.
            std::string error;
            if (!p.parsed) {
                p.parsed = resources_->ParseScene(p.op->sceneName, &error);
                if (!p.parsed) {
                    ReportFatal(error);
                    p.op->isDone = true;
                    continue;
                }
                p.op->progress = 0.45f;
                if (!p.op->allowSceneActivation) {
                    keep.push_back(std::move(p));
                    continue;
                }
            }
            bool built = resources_->BuildScene(*p.parsed, p.roots, &error);
            p.parsed.reset();
            for (std::size_t m = 0; built && m < modules_.size(); ++m) {
                error = modules_[m]->CheckBuiltScene(p.op->sceneName, p.roots);
                built = error.empty();
            }
            if (!built) {
                ReportFatal(error);
                p.op->isDone = true;
                continue;
            }
            p.staged = true;
            p.op->progress = 0.9f;
        }
        if (p.op->allowSceneActivation) ActivateStagedScene(p);
        if (!p.op->isDone) keep.push_back(std::move(p));
    }
    for (PendingScene& p : pendingScenes_) keep.push_back(std::move(p));
    pendingScenes_ = std::move(keep);
}

void Engine::ActivateStagedScene(PendingScene& p) {
    // Replace every loaded scene except the objects kept across loads.
    for (auto& o : objects_)
        if (o && o->sceneId_ != kDontDestroySceneId && !o->transform()->parent_) RemoveObjectNow(o.get());
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = static_cast<std::uint32_t>(i);
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = p.op->sceneName;
    std::vector<const GameObject*> originals(p.roots.begin(), p.roots.end());
    InstantiateMany(originals, activeSceneId_, nullptr);
    for (GameObject* r : p.roots) DestroyImmediate(r);
    p.roots.clear();
    p.op->progress = 1;
    p.op->isDone = true;
    Log::Info("scene '" + activeSceneName_ + "' active");
}

}  // namespace hi
