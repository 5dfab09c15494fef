/*
 * Shows one island's state on the map from the save and carries out the travel to it. Each
 * activation runs ShowInfo, which picks locked or unlocked, the stars, and either the
 * current-island marker or the travel button. A click goes to the static Travel, which needs no
 * map entry and works through the save, the event bus, the field and the publisher SDK in that
 * order.
 */
#include "ui/windows/UILevelItem.h"

#include <string>

#include "config/ScenePaths.h"
#include "events/EventManager.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "world/field/LevelManager.h"

namespace hi {

static const ComponentRegistration<UILevelItem> kRegistration("UILevelItem");
static const ClickHandlerRegistration<UILevelItem> kTravel(handlers::OnTravalBtnClick,
                                                           &UILevelItem::OnTravalBtnClick);

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

std::string UILevelItem::TravelButtonPath(int level) {
    // Level 3 gives the Islands path followed by "/Island3/Unlocked/TravelBtn"; the object names
    // in the map window must match this pattern.
    return std::string(paths::map::Islands) + "/Island" + std::to_string(level) + "/Unlocked/TravelBtn";
}

void UILevelItem::Reflect(FieldVisitor& v) {
    v.Field("level", level);
    v.Field("m_Lock", m_Lock);
    v.Field("m_Unlock", m_Unlock);
    v.Field("line", line);
    v.Field("m_LevelText", m_LevelText);
    v.Field("m_CurIslandNotice", m_CurIslandNotice);
    v.Field("m_Stars", m_Stars);
    v.Field("m_TravalBtn", m_TravalBtn);
}

void UILevelItem::Start() {
    if (Text* text = m_LevelText.Get()) text->SetText(std::to_string(level));
}

void UILevelItem::OnEnable() {
    ShowInfo();
}

void UILevelItem::ShowInfo() {
    const UserData& data = UserData::Instance();
    // The first case that fits decides. An island with its own record is open with its saved
    // stars, and island 1 is open even without one. Any other needs a star on the island before:
    // with no record for 4, two stars on 3 open it with no stars lit, while zero stars on 3, or no
    // record of 3, keep it locked.
    if (const LevelInfo* info = data.GetLevelInfo(level)) {
        ShowUnlock(true);
        ShowStar(info->star);
    } else if (level == 1) {
        ShowUnlock(true);
        ShowStar(0);
    } else if (const LevelInfo* before = data.GetLevelInfo(level - 1)) {
        const bool unlocked = before->star > 0;
        ShowUnlock(unlocked);
        // A locked entry's stars stay as they are.
        if (unlocked) ShowStar(0);
    } else {
        ShowUnlock(false);
    }
    Show(m_CurIslandNotice, level == data.StageLevel());
    Show(m_TravalBtn, level != data.StageLevel());
}

void UILevelItem::ShowUnlock(bool isUnlock) {
    Show(m_Lock, !isUnlock);
    Show(m_Unlock, isUnlock);
    Show(line, isUnlock);
}

void UILevelItem::ShowStar(int star) {
    GameObject* stars = m_Stars.Get();
    if (!stars) return;
    int i = 0;
    // Lights the first `star` children: with 2, children 0 and 1 go on and the rest off. A count
    // above the number of children lights them all.
    for (Transform* child : stars->transform()->children()) child->gameObject()->SetActive(i++ < star);
}

void UILevelItem::OnTravalBtnClick() {
    Travel(level);
}

void UILevelItem::Travel(int level) {
    UserData& data = UserData::Instance();
    // Read before SetSelectLevel, so that it still names the island being left when LevelCompleted
    // is reported below.
    const int previous = data.StageLevel();
    data.SetSelectLevel(level);
    // Sent after the new level is stored, so listeners that read the save find the island
    // travelled to.
    EventManager::Instance().Broadcast(EventDefine::UI_ChangeLevel, EventArgs::Empty());
    if (LevelManager* field = LevelManager::Instance()) field->ChangeLevel();
    if (PublisherSdk* sdk = Engine::Get().GetModule<PublisherSdk>()) {
        sdk->LevelStarted(level, "Level_" + std::to_string(level));
        sdk->LevelCompleted(
            previous, [] {}, "Level_" + std::to_string(previous));
    }
}

}  // namespace hi
