#pragma once
// One island of the map: locked or unlocked, its stars, the marker on the island being
// played and a travel button on every other one.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class UILevelItem final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;

    void OnTravalBtnClick();
    // Travels to `level`: stores it (applying building unlocks), announces the change, loads
    // the island's field and tells the publisher SDK that one level started and the previous
    // one was completed.
    static void Travel(int level);
    // The path of island `level`'s travel button in the map window (clicked by the autopilot
    // and by scenarios).
    static std::string TravelButtonPath(int level);

    int level = 1;
    Ref<GameObject> m_Lock;
    Ref<GameObject> m_Unlock;
    Ref<GameObject> line;
    Ref<Text> m_LevelText;
    Ref<GameObject> m_CurIslandNotice;
    Ref<GameObject> m_Stars;
    Ref<GameObject> m_TravalBtn;

private:
    void ShowInfo();
    void ShowUnlock(bool isUnlock);
    void ShowStar(int star);
};

}  // namespace hi
