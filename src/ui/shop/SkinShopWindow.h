#pragma once
// The skin shop: one entry per skin of the player's catalogue, rebuilt at every opening. On
// opening and on closing the car is told the chosen skin again, so a preview never outlasts
// the shop.

#include <vector>

#include "platform/scene/Engine.h"

namespace hi {

class ScrollRect;

class SkinShopWindow final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCloseBtnClick();
    const std::vector<Ref<GameObject>>& Items() const { return skinItems; }

    Ref<ScrollRect> m_ScrollView;
    Ref<GameObject> m_Content;
    Ref<GameObject> m_SkinItem;

private:
    void Init();
    void Clear();

    std::vector<Ref<GameObject>> skinItems;
};

}  // namespace hi
