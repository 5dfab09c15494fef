#pragma once
// Animator states by name, played as short procedural clips on the object's own local
// pose: "PlantShake" (a cut plant wobbles and squashes, 0.3 s), "Fly" (a hovering bob, looping),
// "UIFullAnim" (a double pulse of scale, 0.6 s), "Idle" (still). Clips add to the pose the
// game sets, so moving a flying pet still works; when a clip ends the pose is left as the game
// set it. Runs headless too: it changes transforms.
//
// Fields: "defaultState" (played on every enable when not empty), "speed" (clip rate).

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

class Animator : public Component {
public:
    std::string defaultState;
    float speed = 1;

    // Plays `state` from `normalizedTime` (0..1 of the clip); replays a state already
    // playing. An unknown state is logged once and leaves the object still. `layer` is
    // accepted for callers' sake: there is one layer.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Stops and removes the clip's offsets from the pose.
    void Stop();
    const std::string& currentState() const { return state_; }
    bool isPlaying() const { return playing_; }
    // Seconds into the current clip.
    float time() const { return time_; }
    static bool HasState(std::string_view state);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Pose {
        Vec3 offset;
        Vec3 euler;
        Vec3 scale{1, 1, 1};
    };
    void Apply(const Pose& next);

    std::string state_;
    float time_ = 0;
    bool playing_ = false;
    Pose applied_;
};

}  // namespace hi
