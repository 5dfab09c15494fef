/*
 * Listens for level changes only while enabled, and scrolls to the current stage level on each
 * enabling. A level change raises the loading overlay and schedules LoadComplete, which lowers it
 * and hides the window.
 */
#include "ui/windows/MapWindow.h"

#include "config/ScenePaths.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "save/UserData.h"

namespace hi {

static const ComponentRegistration<MapWindow> kRegistration("MapWindow");
static const ClickHandlerRegistration<MapWindow> kClose(handlers::OnCloseBtnClick,
                                                        &MapWindow::OnCloseBtnClick);

namespace {
constexpr float kPageHeight = 1377;
constexpr float kFourthOffset = 619.65f;
constexpr float kLoadingSeconds = 1.0f;
}  // namespace

void MapWindow::Reflect(FieldVisitor& v) {
    v.Field("m_Loading", m_Loading);
    v.Field("m_ScrollView", m_ScrollView);
}

void MapWindow::Start() {
    if (GameObject* loading = m_Loading.Get()) loading->SetActive(false);
}

void MapWindow::OnEnable() {
    changeLevelSub = EventManager::Instance().Subscribe(EventDefine::UI_ChangeLevel,
                                                        CallBack::Bind<&MapWindow::ChangeLevel>(this));
    Jump();
}

void MapWindow::OnDisable() {
    changeLevelSub.Reset();
}

void MapWindow::OnCloseBtnClick() {
    gameObject()->SetActive(false);
}

// Levels count from 1. Level 1 gives 7 * 1377 = 9639, level 4 gives 9639 - 619.65 = 9019.35, level
// 5 starts the next page at 8262, and level 32 gives -619.65.
float MapWindow::JumpY(int level) {
    const int page = (level - 1) / 4;
    return static_cast<float>(7 - page) * kPageHeight - (level % 4 == 0 ? kFourthOffset : 0.0f);
}

void MapWindow::Jump() {
    ScrollRect* scroll = m_ScrollView.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // Stopped before the jump, so that leftover scrolling does not carry the content away from the
    // new position.
    scroll->StopMovement();
    content->transform()->SetLocalPosition(Vec3(0, JumpY(UserData::Instance().StageLevel()), 0));
}

void MapWindow::ChangeLevel(const EventArgs&) {
    if (GameObject* loading = m_Loading.Get()) loading->SetActive(true);
    Invoke("LoadComplete", kLoadingSeconds, [this] { LoadComplete(); });
}

void MapWindow::LoadComplete() {
    // The overlay is lowered before the window goes, so it is not still up at the next opening.
    if (GameObject* loading = m_Loading.Get()) loading->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace hi
