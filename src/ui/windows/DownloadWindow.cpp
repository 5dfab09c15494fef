/*
 * Ties the close button's click name to a method that deactivates the window's object.
 */
#include "ui/windows/DownloadWindow.h"

#include "config/ScenePaths.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"

namespace hi {
namespace {

const ComponentRegistration<DownloadWindow> kRegistration("DownloadWindow");
const ClickHandlerRegistration<DownloadWindow> kClose(handlers::OnCloseBtnClick,
                                                      &DownloadWindow::OnCloseBtnClick);

}  // namespace

void DownloadWindow::OnCloseBtnClick() {
    // The object is hidden, not destroyed, so it can be activated again.
    gameObject()->SetActive(false);
}

}  // namespace hi
