/*
 * Registers the two test components and the window's click handlers under the names that scene
 * JSON uses, through static objects built at start-up. PointerLog's handlers keep the latest event
 * and append to one list shared by its instances, which preserves the order of events across
 * objects.
 */
#include "UITestComponents.h"

#include "platform/ui/ClickHandlers.h"

namespace hi::test {

static const ComponentRegistration<PointerLog> kPointerLog("PointerLog");
static const ComponentRegistration<ClickWindow> kClickWindow("ClickWindow");
static const ClickHandlerRegistration<ClickWindow> kOk("OnOkBtnClick", &ClickWindow::OnOkBtnClick);
static const ClickHandlerRegistration<ClickWindow> kClose("OnCloseBtnClick", &ClickWindow::OnCloseBtnClick);

std::vector<std::string>& PointerLogLines() {
    // Lives until the process ends, so lines stay from one test to the next unless cleared.
    static std::vector<std::string> lines;
    return lines;
}

void PointerLog::OnPointerDown(const PointerEventData& e) {
    last = e;
    PointerLogLines().push_back(tag + ":down");
}

void PointerLog::OnPointerUp(const PointerEventData& e) {
    last = e;
    PointerLogLines().push_back(tag + ":up");
}

void PointerLog::OnDrag(const PointerEventData& e) {
    last = e;
    PointerLogLines().push_back(tag + ":drag");
}

}  // namespace hi::test
