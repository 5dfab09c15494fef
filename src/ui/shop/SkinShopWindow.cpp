/*
 * Fills the shop with one SkinItem per saved skin record and takes the entries down again. Both
 * opening and closing go through Clear(), which destroys the old entries and then broadcasts the
 * saved skin id, undoing any preview. Init() therefore calls it before building, even when there
 * is nothing to remove.
 */
#include "ui/shop/SkinShopWindow.h"

#include <string>

#include "config/ScenePaths.h"
#include "events/EventManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "save/UserData.h"
#include "ui/shop/SkinItem.h"
#include "ui/shop/UIGridLayout.h"

namespace hi {
namespace {

const ComponentRegistration<SkinShopWindow> kRegistration("SkinShopWindow");
const ClickHandlerRegistration<SkinShopWindow> kClose(handlers::OnCloseBtnClick,
                                                      &SkinShopWindow::OnCloseBtnClick);

}  // namespace

void SkinShopWindow::Reflect(FieldVisitor& v) {
    v.Field("m_ScrollView", m_ScrollView);
    v.Field("m_Content", m_Content);
    v.Field("m_SkinItem", m_SkinItem);
}

void SkinShopWindow::OnEnable() {
    Init();
}

void SkinShopWindow::OnDisable() {
    Clear();
}

void SkinShopWindow::Clear() {
    for (Ref<GameObject>& item : skinItems)
        if (GameObject* go = item.Get()) {
            // Out of the layout and the event list now; removed at the end of the frame.
            go->SetActive(false);
            Destroy(go);
        }
    skinItems.clear();
    // Sent after the old entries are switched off, so they no longer react; it goes out for an
    // empty list too.
    EventManager::Instance().Broadcast(EventDefine::UI_SelectSkin, {UserData::Instance().CurSelectSkinId()});
}

void SkinShopWindow::Init() {
    // Runs before the checks below, so the saved skin is announced even if the template or content
    // is missing.
    Clear();
    GameObject* templ = m_SkinItem.Get();
    GameObject* content = m_Content.Get();
    if (!templ || !content) return;
    for (const SkinInfo& record : UserData::Instance().mSkinData().skinInfos) {
        GameObject* copy = Instantiate(templ, content->transform(), true);
        copy->transform()->SetLocalScale(Vec3::One());
        copy->SetName("Skin" + std::to_string(record.id));
        // The id is set before the entry is activated.
        if (SkinItem* item = copy->GetComponent<SkinItem>()) item->Init(record.id);
        copy->SetActive(true);
        skinItems.emplace_back(copy);
    }
    // Laid out once, when all the entries are in place.
    if (UIGridLayout* grid = content->GetComponent<UIGridLayout>()) grid->Layout();
}

void SkinShopWindow::OnCloseBtnClick() {
    gameObject()->SetActive(false);
}

}  // namespace hi
