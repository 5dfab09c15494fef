/*
 * Fills in the name of a locked building and the level that opens it, and closes on a click.
 * ShowUnlockInfo only writes the texts and does not activate the window, so the caller has to show
 * it.
 */
#include "ui/windows/UnlockWindow.h"

#include <string>

#include "config/ABTestManager.h"
#include "config/ConstantDefine.h"
#include "config/ScenePaths.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

const ComponentRegistration<UnlockWindow> kRegistration("UnlockWindow");
const ClickHandlerRegistration<UnlockWindow> kClose(handlers::OnCloseBtnClick,
                                                    &UnlockWindow::OnCloseBtnClick);

}  // namespace

void UnlockWindow::Reflect(FieldVisitor& v) {
    v.Field("m_NameText", m_NameText);
    v.Field("m_LevelText", m_LevelText);
}

void UnlockWindow::ShowUnlockInfo(BuildType buildType) {
    m_BuildType = buildType;
    const char* name = "";
    // Stands for a type that sets no island of its own: Railway reads "Reach level 20".
    int island = 20;
    switch (buildType) {
        case BuildType::Shop:
            name = "Shop";
            island = ConstantDefine::UnlockLevel_Shop;
            break;
        case BuildType::Farm:
            name = "Farm";
            // The farm's level comes from the A/B test settings, whereas the shop and the factory
            // use fixed constants.
            island = ABTestManager::Instance()->GetUnlockLevel_Farm();
            break;
        case BuildType::Factory:
            name = "Factory";
            island = ConstantDefine::UnlockLevel_Factory;
            break;
        case BuildType::Railway:
            break;
    }
    if (Text* t = m_NameText.Get()) t->SetText(name);
    if (Text* t = m_LevelText.Get()) t->SetText("Reach level " + std::to_string(island));
}

void UnlockWindow::OnCloseBtnClick() {
    // The window is only switched off, not destroyed, so it can be shown again.
    gameObject()->SetActive(false);
}

}  // namespace hi
