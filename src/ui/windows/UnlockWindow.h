#pragma once
// Tells at which island a locked building unlocks. Opened by the building zones through
// UIManager::ShowUnlockUI.

#include "events/BuildType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Text;

class UnlockWindow final : public Component {
public:
    void ShowUnlockInfo(BuildType buildType);
    void OnCloseBtnClick();

    void Reflect(FieldVisitor& v) override;

    Ref<Text> m_NameText;
    Ref<Text> m_LevelText;

private:
    BuildType m_BuildType = BuildType::Shop;
};

}  // namespace hi
