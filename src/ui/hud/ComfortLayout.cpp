/*
 * Fits the HUD and the engine's rendering cost to the comfort settings. Start records each
 * element's layout, Update waits for the settings' serial to change, and Apply then works out
 * every position from the record. Because it never starts from the current layout, repeated
 * changes do not add up. The battery saver is tracked apart from the layout, since it changes
 * engine-wide values.
 */
#include "ui/hud/ComfortLayout.h"

#include <algorithm>

#include "core/ComfortSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

const ComponentRegistration<ComfortLayout> kRegistration("ComfortLayout");

constexpr float kBatteryParticles = 0.25f;

}  // namespace

void ComfortLayout::Reflect(FieldVisitor& v) {
    v.Field("m_Hud", m_Hud);
    v.Field("m_HudWindow", m_HudWindow);
    v.Field("m_Offers", m_Offers);
}

void ComfortLayout::Start() {
    // What the scene put where, so every change is applied from the authored layout and
    // turning a setting off gives it back exactly.
    GameObject* hud = m_Hud.Get();
    if (!hud) return;
    // Only direct children present at this point are recorded; an element added later is not
    // adjusted.
    for (Transform* child : hud->transform()->children()) {
        GameObject* go = child->gameObject();
        if (go == m_HudWindow.Get()) continue;
        RectTransform* r = go->GetComponent<RectTransform>();
        if (!r) continue;
        Authored a{Ref<RectTransform>(r), r->anchorMin(), r->anchorMax(), r->pivot(), r->anchoredPosition()};
        // An offer is matched by identity among these children, so one placed deeper in the HUD is
        // not mirrored.
        a.offer = std::any_of(m_Offers.begin(), m_Offers.end(),
                              [r](const Ref<RectTransform>& o) { return o.Get() == r; });
        authored.push_back(a);
    }
}

void ComfortLayout::Update() {
    const ComfortSettings& comfort = ComfortSettings::Instance();
    // One serial covers all the settings, so a change to any of them applies both the layout and
    // the battery saver again.
    if (comfort.serial() == appliedSerial) return;
    appliedSerial = comfort.serial();
    Apply();
    ApplyBatterySaver(comfort.IsOn(Comfort::BatterySaver));
}

void ComfortLayout::Apply() {
    const ComfortSettings& comfort = ComfortSettings::Instance();
    const bool mirror = comfort.IsOn(Comfort::LeftHanded);
    const bool larger = comfort.IsOn(Comfort::LargerText);
    for (const Authored& a : authored) {
        RectTransform* r = a.rect.Get();
        if (!r) continue;
        Vec2 anchorMin = a.anchorMin, anchorMax = a.anchorMax, pivot = a.pivot, pos = a.position;
        if (a.offer) {
            if (mirror) {
                // Mirroring swaps the two edges, which keeps min at or below max: anchors 0.8 to 1
                // become 0 to 0.2. A pivot of 1 becomes 0 and an x of -20 becomes 20, so the gap
                // to the side stays the same.
                anchorMin.x = 1 - a.anchorMax.x;
                anchorMax.x = 1 - a.anchorMin.x;
                pivot.x = 1 - a.pivot.x;
                pos.x = -a.position.x;
            }
            // Spreads offers away from their anchor: a y of -200 becomes -220.
            if (larger) pos.y *= kColumnSpread;
        }
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(pos);
        // The authored scale is not recorded; x and y are set outright to 1.25 or 1.
        const float s = larger ? kLarger : 1.0f;
        r->transform()->SetLocalScale({s, s, 1});
    }
}

void ComfortLayout::ApplyBatterySaver(bool on) {
    // Without this check, a second call while saving would record the lowered cap as the one to
    // restore.
    if (on == saverApplied) return;
    saverApplied = on;
    MeshRenderer::SetShadowsAllowed(!on);
    ParticleBurst::SetCountScale(on ? kBatteryParticles : 1.0f);
    // The same frame cap the frame pacer keeps to, lowered (never raised) while saving.
    if (on) {
        frameRateBefore = Application::targetFrameRate();
        Application::SetTargetFrameRate(
            std::min(frameRateBefore > 0 ? frameRateBefore : kBatteryFrameRate, kBatteryFrameRate));
    } else if (frameRateBefore > 0) {
        Application::SetTargetFrameRate(frameRateBefore);
    }
}

void ComfortLayout::OnDestroy() {
    // The shadows and particles are the engine's for every scene: the next scene starts as shipped.
    if (saverApplied) {
        MeshRenderer::SetShadowsAllowed(true);
        ParticleBurst::SetCountScale(1);
    }
}

}  // namespace hi
