#pragma once
// The farm, the pet shop: a list page of the six pets and a page for one owned pet with its
// boost factor, its level and two ways to raise it (gems or a video), replaced by a maximum
// view from level 10 on; and 30 gems for a video.

#include <string>

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Image;
class Slider;
class Text;
class PetItem;
struct FarmConfigAsset;

class FarmWindow final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnBackBtnClick();
    void OnCloseBtnClick();
    void OnGemUpgradeBtnClick();
    void OnRVUpgradeBtnClick();
    void OnRVBtnClick();
    void OnGemBtnClick() {}

    void ShowClickPetInfo();
    int GetUpgradeCost() const;
    int SelectIndex() const { return selectIndex; }

    Ref<GameObject> m_ListRoot;
    Ref<GameObject> m_PetRoot;
    Ref<GameObject> m_PetItem;
    Ref<Image> m_Icon;
    Ref<Text> m_NumText1;
    Ref<Text> m_NumText2;
    Ref<Slider> m_UpgradeSlider;
    Ref<Text> m_UpgradeCost;
    Ref<GameObject> m_UpgradeMaxObj;
    Ref<GameObject> m_UpgradeObj;
    Ref<Text> m_MaxNumText;
    std::string m_FarmConfigAsset = "FarmConfig";

private:
    void ShowListPage();
    void ShowList();
    void ClickPetEvent(const EventArgs& ps);

    int selectIndex = 0;
    Subscription clickPetSub;
};

}  // namespace hi
