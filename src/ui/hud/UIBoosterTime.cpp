/*
 * Keeps a booster's countdown label current: each Update looks the booster up by its type again,
 * formats its remaining time and hands the result to the label. While there is no such booster, or
 * it has not started, the label keeps its last text.
 */
#include "ui/hud/UIBoosterTime.h"

#include <cstdio>
#include <string>

#include "economy/BoosterManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

const ComponentRegistration<UIBoosterTime> kRegistration("UIBoosterTime");
const ComponentRegistration<UIBoosterBtn> kBtn("UIBoosterBtn");

}  // namespace

void UIBoosterTime::Reflect(FieldVisitor& v) {
    v.Field("m_TimeText", m_TimeText);
    v.Field("m_BoosterType", m_BoosterType);
}

std::string UIBoosterTime::Format(float remainingSeconds) {
    // Zero, negative and NaN times give 0:00. Minutes are not carried into hours, so 3600 s prints
    // 60:00.
    const int s = remainingSeconds > 0 ? static_cast<int>(remainingSeconds) : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

void UIBoosterTime::Update() {
    const BoosterAbstract* booster = BoosterManager::Instance()->GetBoosterByType(boosterType());
    if (!booster || !booster->IsStartBooster()) return;
    if (Text* t = m_TimeText.Get()) {
        std::string text = Format(booster->RemainingTime());
        // The text changes once a second at most, so most frames leave the label alone.
        if (text != t->text()) t->SetText(std::move(text));
    }
}

}  // namespace hi
