/*
 * Shows whether a price can be paid and answers a press that it cannot cover. The pictures' alphas
 * and the figure's outline are recorded once, before the first change of look, and later looks are
 * worked out from that record, so repeated switching does not fade them further. A refused press
 * shows the toast and, unless reduced motion is on, starts a tween that swings the button about a
 * remembered rest position. Completion, a new refusal and disabling all go through StopShake,
 * which puts the button back there.
 */
#include "ui/widgets/PriceButton.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMaterial.h"
#include "save/ComfortSettings.h"
#include "ui/widgets/Toast.h"

namespace hi {
namespace {

const ComponentRegistration<PriceButton> kRegistration("PriceButton");

constexpr float kDisabledAlpha = 0.6f;
// A price the player cannot pay.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShort{1, 0.3f, 0.25f, 1};
constexpr Color kShortLine{0.23f, 0.04f, 0.02f, 1};
constexpr float kShortOutline = 5;
// The shake: side to side three times over a quarter second, dying away.
constexpr float kShakeTime = 0.25f;
constexpr float kShakeWidth = 14;  // canvas units
constexpr float kShakeTurns = 3;

}  // namespace

void PriceButton::Reflect(FieldVisitor& v) {
    v.Field("m_Currency", m_Currency);
    v.Field("m_Price", m_Price);
}

void PriceButton::Awake() {
    Collect();
}

void PriceButton::Collect() {
    // A button shown later than its price is set (a shop entry's hidden action) collects its
    // pictures at the first setting, before it ever woke.
    if (collected) return;
    // A second reading after SetAffordable(false) would take the dimmed alpha for the authored
    // one: 1 would become 0.6, then 0.36.
    collected = true;
    for (Image* img : gameObject()->GetComponentsInChildren<Image>(true))
        looks.push_back({Ref<Image>(img), img->color().a});
    if (const Text* price = m_Price.Get()) {
        priceOutline = price->outlineWidth();
        priceLine = price->outlineColor();
    }
}

void PriceButton::SetAffordable(bool can) {
    Collect();
    canPay = can;
    const UIMaterial* grey = UIMaterial::Grey();
    for (Look& look : looks) {
        Image* img = look.image.Get();
        if (!img) continue;
        img->SetMaterial(can ? nullptr : grey);
        Color c = img->color();
        c.a = can ? look.alpha : look.alpha * kDisabledAlpha;
        img->SetColor(c);
    }
    if (Text* price = m_Price.Get()) {
        price->SetColor(can ? kWhite : kShort);
        // When short, the wider outline wins: an authored 3 becomes 5, an authored 8 stays 8.
        if (can)
            price->SetOutline(priceOutline, priceLine);
        else
            price->SetOutline(std::max(priceOutline, kShortOutline), kShortLine);
    }
}

// Compares material pointers, so it recognises the grey that SetAffordable assigns; with no
// pictures collected yet it is false.
bool PriceButton::LooksDisabled() const {
    const UIMaterial* grey = UIMaterial::Grey();
    for (const Look& look : looks)
        if (const Image* img = look.image.Get(); img && img->material() == grey) return true;
    return false;
}

const char* PriceButton::RefusalText() const {
    return m_Currency == static_cast<int>(Currency::Gold) ? "Not enough gold" : "Not enough gems";
}

void PriceButton::Refuse() {
    Toast::Show(RefusalText());
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) return;
    // Ends a running shake first, so the position read next is the resting one and not a point in
    // mid-swing. Otherwise quick presses would make the button drift.
    StopShake();
    restAt = rect->anchoredPosition();
    shaking = true;
    Ref<RectTransform> self(rect);
    const Vec2 rest = restAt;
    // Both lambdas outlive this call, so they share the progress on the heap.
    auto progress = std::make_shared<float>(0.0f);
    shake = DoValue([progress] { return *progress; },
                    [self, rest, progress](float p) {
                        *progress = p;
                        RectTransform* r = self.Get();
                        if (!r) return;
                        // Three full sine swings, faded by (1 - p): at p = 1/12 the offset is 14 *
                        // 1 * 11/12, about 12.8 units, and at p = 1 it is 0.
                        const float dx = kShakeWidth * std::sin(p * kShakeTurns * 2 * kPi) * (1 - p);
                        r->SetAnchoredPosition({rest.x + dx, rest.y});
                    },
                    1.0f, kShakeTime)
                .SetEase(Ease::Linear)
                .SetLink(this)
                .OnComplete([this] { StopShake(); });
}

void PriceButton::StopShake() {
    // restAt means something only once a shake has begun; without this check, disabling a button
    // that never shook would move it.
    if (!shaking) return;
    shaking = false;
    shake.Kill();
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(restAt);
}

void PriceButton::OnDisable() {
    StopShake();
}

PriceButton* PriceOf(GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    if (!path.empty()) {
        Transform* t = go->transform()->Find(path);
        go = t ? t->gameObject() : nullptr;
    }
    return go ? go->GetComponent<PriceButton>() : nullptr;
}

PriceButton* PriceOf(const Ref<GameObject>& go, std::string_view path) {
    return PriceOf(go.Get(), path);
}

}  // namespace hi
