#pragma once
// One skin of the skin shop: its icon and the one action its state offers (selected, use,
// gems, video, or locked with the island to reach). Tapping its background previews the skin
// on the car without choosing it.

#include <vector>

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Image;
class Text;

class SkinItem final : public Component {
public:
    enum class SelectBtnState { Selected = 0, Default = 1, CurClick = 2 };

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(int id);
    void SelectSkin(const EventArgs& ps);
    void OnUseBtnClick();
    void OnRVBtnClick();
    void OnGemBtnClick();
    void OnBgBtnClick();

    int SkinId() const { return m_SkinId; }
    SelectBtnState State() const { return selectBtnState; }

    int m_SkinId = 0;
    Ref<GameObject> m_UseBtn;
    Ref<GameObject> m_SelectedBtn;
    Ref<GameObject> m_AdRVBtn;
    Ref<GameObject> m_GemBtn;
    Ref<GameObject> m_LockedBtn;
    Ref<Text> m_UnlockLevel;
    Ref<Text> m_GemUnlockNum;
    Ref<Image> m_ImageBgBtn;
    std::string m_ImageSelected;
    std::string m_ImageDefault;
    std::string m_ImageCurClick;
    Ref<Image> m_Icon;
    std::vector<std::string> m_SkinIcons;

private:
    void ShowIcon();
    void RefreshBtnUI();
    static bool IsUnlock(int level);
    void ShowSelectInfo(int id);
    // The ending of every action: this entry is the last tapped, and everyone hears the skin.
    void Clicked();

    SelectBtnState selectBtnState = SelectBtnState::Default;
    Subscription selectSkinSub;
};

}  // namespace hi
