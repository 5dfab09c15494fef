#pragma once
// Applies the comfort settings that change the HUD's layout and the run's cost, each time one
// of them changes: left-handed (the offer buttons and timers change sides), larger text (each
// HUD element 1.25 times its size, grown from its corner; windows grow in UIWindowPop), and
// the battery saver (30 frames a second at most, no shadows, a quarter of the particles).
// It sits on the canvas.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace hi {

class RectTransform;

class ComfortLayout final : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;

    // The HUD, whose elements grow with larger text (its windows grow on their own).
    Ref<GameObject> m_Hud;
    Ref<GameObject> m_HudWindow;  // the star reward panel: a window under the HUD, left alone
    // The offer buttons and timers along the sides, which a left-handed player has mirrored.
    std::vector<Ref<RectTransform>> m_Offers;

    static constexpr float kLarger = 1.25f;
    // With larger text, the side columns spread out by this much so bigger buttons keep apart.
    static constexpr float kColumnSpread = 1.1f;
    static constexpr int kBatteryFrameRate = 30;

private:
    struct Authored {
        Ref<RectTransform> rect;
        Vec2 anchorMin, anchorMax, pivot, position;
        bool offer = false;
    };
    void Apply();
    void ApplyBatterySaver(bool on);

    std::vector<Authored> authored;
    std::uint64_t appliedSerial = 0;
    bool saverApplied = false;
    int frameRateBefore = 0;  // the cap in force before the battery saver lowered it
};

}  // namespace hi
