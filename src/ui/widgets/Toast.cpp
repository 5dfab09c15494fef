/*
 * Keeps one current toast in a static reference, which Awake sets and OnDestroy clears, so that
 * the static Show and Shown can reach it from anywhere. Show fills in the text, activates the pill
 * and schedules Hide.
 */
#include "ui/widgets/Toast.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace hi {
namespace {

const ComponentRegistration<Toast> kRegistration("Toast");

Ref<Toast>& Current() {
    static Ref<Toast> current;
    return current;
}

}  // namespace

void Toast::Reflect(FieldVisitor& v) {
    v.Field("m_Pill", m_Pill);
    v.Field("m_Text", m_Text);
}

void Toast::Awake() {
    Current() = Ref<Toast>(this);
    if (GameObject* pill = m_Pill.Get()) pill->SetActive(false);
}

void Toast::OnDestroy() {
    // If another toast has woken since, the reference is that one's and must stay.
    if (Current().Get() == this) Current().Reset();
}

void Toast::Show(const std::string& text) {
    Toast* toast = Current().Get();
    if (!toast) return;
    if (Text* t = toast->m_Text.Get()) t->SetText(text);
    if (GameObject* pill = toast->m_Pill.Get()) pill->SetActive(true);
    // Drops the pending hide: a message at 0 s and another at 1 s would otherwise vanish at 1.5 s
    // instead of 2.5 s.
    toast->CancelInvoke("Hide");
    toast->Invoke("Hide", kSeconds, [toast] { toast->Hide(); });
}

std::string Toast::Shown() {
    Toast* toast = Current().Get();
    const GameObject* pill = toast ? toast->m_Pill.Get() : nullptr;
    if (!pill || !pill->activeInHierarchy() || !toast->m_Text) return {};
    return toast->m_Text->text();
}

void Toast::Hide() {
    if (GameObject* pill = m_Pill.Get()) pill->SetActive(false);
}

}  // namespace hi
