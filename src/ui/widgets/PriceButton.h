#pragma once
// Put on a buy button (or the price on a shop item): while the player cannot pay its price it
// looks disabled (its pictures without colour, at 60 % alpha) but still takes a press, which
// shakes it briefly and shows "Not enough gems" (or gold) as a toast instead of doing nothing.
//
//   price->SetAffordable(UserData::Instance().gem() >= cost);
//   if (!bought) price->Refuse();

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

namespace hi {

class Image;
class Text;

class PriceButton final : public Component {
public:
    enum class Currency : int { Gold = 0, Gems = 1 };

    void Awake() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

    void SetAffordable(bool canPay);
    bool affordable() const { return canPay; }
    // Its pictures show the disabled look now (greyed).
    bool LooksDisabled() const;
    // A press the player cannot pay for: the shake and the toast.
    void Refuse();
    // The toast's words for this price's currency.
    const char* RefusalText() const;

    // Which currency the price is in (a Currency, held as an int as scene objects need).
    int m_Currency = static_cast<int>(Currency::Gems);
    // The price's figure, if it shows one: white while it can be paid, else red with a dark
    // outline that reads on the green and blue buttons.
    Ref<Text> m_Price;

private:
    struct Look {
        Ref<Image> image;
        float alpha;
    };
    void StopShake();
    void Collect();

    std::vector<Look> looks;
    bool canPay = true;
    bool collected = false;
    float priceOutline = 0;  // the figure's own outline, as the scene drew it
    Color priceLine{};
    Tween shake;
    Vec2 restAt{};
    bool shaking = false;
};

// The price button on `go`, or on its descendant at `path` ("Panel/GemBtn"); nullptr if none.
PriceButton* PriceOf(GameObject* go, std::string_view path = {});
PriceButton* PriceOf(const Ref<GameObject>& go, std::string_view path = {});

}  // namespace hi
