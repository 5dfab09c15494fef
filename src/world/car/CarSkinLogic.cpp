/*
 * Keeps exactly one car body visible to match a skin id. The id comes from the save on activation
 * and from UI_SelectSkin while the component is enabled; a choice made in between is picked up by
 * the next OnEnable.
 */
#include "world/car/CarSkinLogic.h"

#include "platform/scene/Engine.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<CarSkinLogic> kRegistration("CarSkinLogic");

void CarSkinLogic::OnEnable() {
    selectSkinSub = EventManager::Instance().Subscribe(EventDefine::UI_SelectSkin,
                                                       CallBack::Bind<&CarSkinLogic::SelectSkin>(this));
    ShowCarSkin(UserData::Instance().CurSelectSkinId());
}

void CarSkinLogic::OnDisable() {
    selectSkinSub.Reset();
}

void CarSkinLogic::SelectSkin(const EventArgs& ps) {
    // An event with no argument, or whose first one is not an int, is ignored; std::get would
    // throw on the wrong type.
    if (!ps.empty() && std::holds_alternative<int>(ps[0])) ShowCarSkin(std::get<int>(ps[0]));
}

void CarSkinLogic::ShowCarSkin(int id) {
    // An id beyond the bodies shows the first one.
    const int shown = id > static_cast<int>(CarSkinList.size()) ? 0 : id - 1;
    // Ids start at 1. With three bodies, id 2 shows index 1 and id 4 falls back to index 0, while
    // id 0 gives -1 and hides them all.
    for (int j = 0; j < static_cast<int>(CarSkinList.size()); ++j)
        if (GameObject* body = CarSkinList[j].Get()) body->SetActive(j == shown);
}

int CarSkinLogic::ShownSkinIndex() const {
    for (int j = 0; j < static_cast<int>(CarSkinList.size()); ++j)
        if (const GameObject* body = CarSkinList[j].Get(); body && body->activeSelf()) return j;
    return -1;
}

}  // namespace hi
