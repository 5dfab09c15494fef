#pragma once
// One pet of the farm's list: its picture on its quality's background, its boost factor, and
// its gem price, its video badge or the owned look. Clicking it opens an owned pet's page or
// buys the pet.

#include <string>

#include "events/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class Image;
class Text;
struct FarmConfigAsset;

class PetItem final : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(int index);
    void OnBgBtnClick();
    int Id() const { return id; }
    bool IsOwner() const { return isOwner; }

    Ref<Text> m_NumText;
    Ref<Image> m_Icon;
    Ref<Image> m_BgBtnIcon;
    Ref<GameObject> m_UnlockBg;
    std::string m_FarmConfigAsset = "FarmConfig";
    Ref<GameObject> m_GemUnlock;
    Ref<GameObject> m_RVUnlock;
    Ref<Text> m_CostNumText;

private:
    void ShowInfo();
    void BuyPet();
    void Bought();
    void GemUpdate(const EventArgs&) { ShowInfo(); }
    const FarmConfigAsset* Config() const;

    bool isOwner = false;
    int id = -1;
    Subscription gemSub;
};

}  // namespace hi
