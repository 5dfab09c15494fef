#pragma once
// Shows the car body of the skin announced on UI_SelectSkin (a preview or a choice), and the
// chosen skin when the car activates.

#include <vector>

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class CarSkinLogic final : public Component {
public:
    void Reflect(FieldVisitor& v) override { v.Field("CarSkinList", CarSkinList); }
    void OnEnable() override;
    void OnDisable() override;

    // The index of the body shown now, or -1 when none is.
    int ShownSkinIndex() const;

    // The car bodies, by skin id - 1.
    std::vector<Ref<GameObject>> CarSkinList;

private:
    void SelectSkin(const EventArgs& ps);
    void ShowCarSkin(int id);

    Subscription selectSkinSub;
};

}  // namespace hi
