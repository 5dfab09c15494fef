#include "ui/widgets/AdapterUI.h"

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

const ComponentRegistration<AdapterUI> kRegistration("AdapterUI");

}  // namespace

void AdapterManager::SetInset(float units) {
    inset = units > 0 ? units : 0;
    IsHaveLiuHai = inset > 0;
}

void AdapterUI::Reflect(FieldVisitor& v) {
    v.Field("m_AdapterType", m_AdapterType);
}

float AdapterUI::Shift() const {
    const float inset = AdapterManager::Instance().GetInset();
    return adapterType() == AdapterType::TOP ? -inset : inset;
}

Vec2 AdapterUI::TakeOver(Vec2 position) {
    if (isLock) position.y -= Shift();
    isLock = true;
    return position;
}

void AdapterUI::Awake() {
    AdapterManager& adapter = AdapterManager::Instance();
    if (!adapter.GetIsHaveLiuHai() || isLock) return;
    isLock = true;
    // Once: a top element moves down, away from the notch, a bottom one up, away from the
    // rounded corners and the gesture bar.
    if (auto* rt = GetComponent<RectTransform>()) {
        Vec2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y + Shift()});
    }
}

}  // namespace hi
