/*
 * Plays a fixed pool of reward pieces through two routines that run side by side over the same
 * list: one scatters and shows the pieces, the other sends them to the target in the same order.
 * Awake() fills the pool, and OnEnable() resets the count before it starts both routines. Finished
 * pieces report through Landed(), and LandedShare() turns that count into progress. PopUp() also
 * ends the effect by deactivating its object, so it has to outlast the last flight.
 */
#include "ui/hud/UIRewardEffect.h"

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "save/ComfortSettings.h"

namespace hi {
namespace {

const ComponentRegistration<UIGoldEffect> kGold("UIGoldEffect");
const ComponentRegistration<UIGemEffect> kGem("UIGemEffect");

constexpr float kSpread = 150;  // canvas units around the centre
constexpr float kPopInterval = 0.02f;
constexpr float kLinger = 2.0f;  // after the last piece popped up
constexpr float kFlyDelay = 0.1f;
constexpr float kFlyTime = 0.35f;

}  // namespace

void UIGoldEffect::Reflect(FieldVisitor& v) {
    v.Field("m_GoldImg", m_GoldImg);
    v.Field("m_TargetImg", m_TargetImg);
}

void UIGemEffect::Reflect(FieldVisitor& v) {
    v.Field("m_GemImg", m_GemImg);
    v.Field("m_TargetImg", m_TargetImg);
}

void UIRewardEffect::Awake() {
    GameObject* piece = Piece().Get();
    // Without a template the pool stays empty, and LandedShare() then reports 1 from the start.
    if (!piece) return;
    Transform* parent = piece->transform()->parent();
    for (int i = 0; i < count_; ++i) {
        GameObject* copy = Instantiate(piece, parent);
        copy->transform()->SetLocalScale(piece->transform()->localScale());
        copy->SetActive(false);
        golds.emplace_back(copy);
    }
}

void UIRewardEffect::OnEnable() {
    landed_ = 0;
    flying_ = !golds.empty();
    StartRoutine("PopUp", PopUp());
    StartRoutine("Fly", Fly());
}

void UIRewardEffect::OnDisable() {
    // Hidden before every piece arrived: the counter shows the whole reward.
    flying_ = false;
}

float UIRewardEffect::LandedShare() const {
    if (!flying_ || golds.empty()) return 1;
    // With 6 of 15 pieces in, this gives 0.4; without the casts the integer division would give 0.
    return static_cast<float>(landed_) / static_cast<float>(golds.size());
}

void UIRewardEffect::Landed() {
    if (++landed_ >= static_cast<int>(golds.size())) flying_ = false;
}

Routine UIRewardEffect::PopUp() {
    for (Ref<GameObject>& g : golds) {
        if (GameObject* piece = g.Get()) {
            tempPos.x = Random::Range(-kSpread, kSpread);
            tempPos.y = Random::Range(-kSpread, kSpread);
            piece->transform()->SetLocalPosition(tempPos);
            piece->SetActive(true);
        }
        co_await WaitForSeconds(kPopInterval);
    }
    // Leaves time for Fly(): 15 pieces pop up in about 15 * 0.02 = 0.3 s, so the effect ends near
    // 2.3 s, while the last piece starts by about 0.1 + 15 * 0.06 = 1.0 s and lands by about 1.35
    // s.
    co_await WaitForSeconds(kLinger);
    gameObject()->SetActive(false);
}

Routine UIRewardEffect::Fly() {
    co_await WaitForSeconds(kFlyDelay);
    for (Ref<GameObject>& g : golds) {
        co_await WaitForSeconds(Random::Range(0.04f, 0.06f));
        GameObject* piece = g.Get();
        GameObject* target = m_TargetImg.Get();
        if (!piece || !target) {
            // A missing piece or target still counts as landed; otherwise the count could not
            // reach the pool size and the share would stay below 1 until the effect is disabled.
            Landed();
            continue;
        }
        Ref<GameObject> flying = g;
        // A tween may end after the effect or the piece is gone, so its callbacks hold handles and
        // test them before use.
        Ref<UIRewardEffect> self(this);
        if (ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) {
            // No flight: the piece shows at its counter and fades there.
            piece->transform()->SetPosition(target->transform()->position());
            Graphic* look = piece->GetComponent<Graphic>();
            if (!look) {
                Landed();
                continue;
            }
            Color start = look->color();
            Ref<Graphic> fading(look);
            DoValue([fading] { return fading ? fading->color().a : 0.0f; },
                    [fading, start](float a) {
                        if (Graphic* f = fading.Get()) f->SetColor({start.r, start.g, start.b, a});
                    },
                    0.0f, kFlyTime)
                .OnComplete([flying, fading, start, self] {
                    // The pieces are reused, so the colour read before the fade is put back;
                    // otherwise the next burst would start out transparent.
                    if (Graphic* f = fading.Get()) f->SetColor(start);
                    if (GameObject* p = flying.Get()) p->SetActive(false);
                    if (UIRewardEffect* e = self.Get()) e->Landed();
                });
            continue;
        }
        DoMove(piece->transform(), target->transform()->position(), kFlyTime).OnComplete([flying, self] {
            if (GameObject* p = flying.Get()) p->SetActive(false);
            if (UIRewardEffect* e = self.Get()) e->Landed();
        });
    }
}

}  // namespace hi
