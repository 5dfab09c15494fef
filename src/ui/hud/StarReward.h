#pragma once
// The star reward panel, a child of the HUD: two stars pay gold, three stars gems; the base
// amount for nothing or three times it for a watched video, and a 10 s countdown that takes
// the no-thanks path when it runs out. Whichever way it ends it pays once and closes; the
// reward is marked settled in the same write as its payment, so a run that ends while the
// panel or its video is open leaves it owed, and the HUD offers it again.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Slider;
class Text;

class StarReward final : public Component {
public:
    // Called by the HUD just before it shows the panel.
    void Init(int star);
    void OnRVBtnClick();
    void OnNoThanksBtnClick();

    int StarNum() const { return starNum; }
    bool IsCounting() const { return isStartTime; }

    void FixedUpdate() override;
    void Reflect(FieldVisitor& v) override;

    Ref<GameObject> m_RewardGold;
    Ref<GameObject> m_RewardGem;
    Ref<Text> m_Gold1;
    Ref<Text> m_Gold2;
    Ref<GameObject> m_Star3;
    Ref<Slider> m_SliderTime;
    // The currency beside the video button's amount: gold for the second star, gems for the third.
    Ref<GameObject> m_VideoGoldIcon;
    Ref<GameObject> m_VideoGemIcon;

private:
    void ShowInfo();
    // Pays the reward, tripled when `watched` a video, and closes the panel.
    void AddReward(bool watched);
    void OnVideoResult(bool isRewarded);

    int starNum = 0;
    int level = 0;  // the island whose reward this is
    int goldNum = 0;
    int gemNum = 0;
    float timeInterval = 10.0f;
    float curTime = 0;
    bool isStartTime = false;
};

}  // namespace hi
