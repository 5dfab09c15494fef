#pragma once
// The first-run guide: three hints over the HUD, each shown only until the player has done
// what it shows once (remembered in the preference store), none of them taking a press.
//   - a hand drags on the joystick until the car first drives;
//   - while the load is full and the player has sold fewer than two loads, an arrow on the
//     ground beside the car and one at the screen's edge (or over the building, when it is on
//     screen) point to the sell building;
//   - after the first sale, while an upgrade is affordable and none was bought yet, the same
//     arrows point to the upgrade building, when the island has one.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Joystick;

class RectTransform;
class Text;

class FirstRunGuide final : public Component {
public:
    static constexpr std::string_view kDriveDoneKey = "Guide_DriveDone";
    static constexpr std::string_view kSalesKey = "Guide_Sales";
    static constexpr std::string_view kUpgradeDoneKey = "Guide_UpgradeDone";

    enum class Hint { None, Drive, Sell, Upgrade };

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

    // The hints on screen now, by name ("drive", "sell", "upgrade"), comma-separated.
    std::string ShownHints() const;

    Ref<GameObject> m_HandHint;
    Ref<RectTransform> m_Hand;
    Ref<GameObject> m_PointerHint;
    Ref<RectTransform> m_Arrow;
    Ref<Text> m_ArrowText;
    // The buildings the pointer leads to, found by object name.
    std::string m_SellTarget = "SellBuilding";
    std::string m_UpgradeTarget = "UpgradeBuilding";

private:
    void NoteProgress();
    Hint PointerHint();
    bool UpgradeAffordable() const;
    GameObject* FindTarget(const std::string& name);
    void AnimateHand();
    void PointAt(GameObject* target, const char* caption);
    void PlaceGroundArrow(GameObject* target);
    void HideGroundArrow();

    bool driveDone = false;
    int sales = 0;
    bool upgradeDone = false;
    int seenSellTimes = 0;
    int loadBefore = 0;  // drops on the car at the end of the last frame
    int startUpgradeLevels = 0;
    float handTime = 0;
    Ref<Joystick> stick;  // whose base the hand hint stands on
    Hint pointing = Hint::None;
    Ref<GameObject> groundArrow;
    Ref<GameObject> sellTarget;
    Ref<GameObject> upgradeTarget;
    float nextSearch = 0;  // game time of the next look for a missing target
};

}  // namespace hi
