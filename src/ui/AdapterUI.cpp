/*
 * Moves a UI element up by the screen inset held in AdapterManager. The inset is read once, in
 * Awake, so SetInset has to come first; a later change does not move the element.
 */
#include "ui/AdapterUI.h"

#include "platform/ui/RectTransform.h"

namespace hi {
namespace {

const ComponentRegistration<AdapterUI> kRegistration("AdapterUI");

}  // namespace

void AdapterManager::SetInset(float units) {
    // A negative inset counts as none, and the flag follows the clamped value: -5 gives 0 and
    // false.
    inset = units > 0 ? units : 0;
    IsHaveLiuHai = inset > 0;
}

void AdapterUI::Reflect(FieldVisitor& v) {
    v.Field("m_AdapterType", m_AdapterType);
}

void AdapterUI::Awake() {
    isLock = false;
    AdapterManager& adapter = AdapterManager::Instance();
    if (!adapter.GetIsHaveLiuHai() || isLock) return;
    isLock = true;
    // Whatever the type, the element moves up by the inset, once.
    if (auto* rt = GetComponent<RectTransform>()) {
        Vec2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y + adapter.GetInset()});
    }
}

}  // namespace hi
