#pragma once
// Lays the HUD out for the screen and the comfort settings, each time one of them changes:
// left-handed (the offer buttons and timers change sides), larger text (each HUD element 1.25
// times its size, its margin from its corner growing with it), a notch (the elements of the
// top and bottom edges keep clear of it), the screen's shape (a column of offers that would
// reach the banner flows on into a second column; the island's progress bar narrows before it
// meets the counters or the gear), and the battery saver (30 frames a second at most, no
// shadows, a quarter of the particles). It sits on the canvas.

#include <cstdint>
#include <string>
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
    static constexpr int kBatteryFrameRate = 30;

private:
    struct Authored {
        Ref<RectTransform> rect;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        float shift = 0;  // the notch's move, y up
        bool offer = false;
    };
    void Apply();
    void ApplyBatterySaver(bool on);

    std::vector<Authored> authored;
    std::uint64_t appliedSerial = 0;
    Vec2 appliedCanvas{};
    bool saverApplied = false;
    int frameRateBefore = 0;  // the cap in force before the battery saver lowered it
};

}  // namespace hi
