#pragma once
// The fly-in reward effects: when activated, a burst of coins (or gems) pops up around the
// effect's centre and the pieces fly one after another to the counter, then the effect
// switches itself off. The pieces are copies made once, at creation, and reused.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hi {

class UIRewardEffect : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The share of the pieces that have reached the counter (0..1), while they fly; 1 when no
    // flight is under way. The counter counts up with it.
    float LandedShare() const;

    // Where the pieces fly to.
    Ref<GameObject> m_TargetImg;

protected:
    UIRewardEffect(int count) : count_(count) {}
    // The template piece, inside the effect object.
    virtual Ref<GameObject>& Piece() = 0;

private:
    Routine PopUp();
    Routine Fly();

    // One piece reached its counter (or faded there).
    void Landed();

    std::vector<Ref<GameObject>> golds;
    Vec3 tempPos{0, 0, 0};
    int count_;
    int landed_ = 0;
    bool flying_ = false;
};

class UIGoldEffect final : public UIRewardEffect {
public:
    UIGoldEffect() : UIRewardEffect(15) {}
    void Reflect(FieldVisitor& v) override;
    Ref<GameObject> m_GoldImg;

private:
    Ref<GameObject>& Piece() override { return m_GoldImg; }
};

class UIGemEffect final : public UIRewardEffect {
public:
    UIGemEffect() : UIRewardEffect(10) {}
    void Reflect(FieldVisitor& v) override;
    Ref<GameObject> m_GemImg;

private:
    Ref<GameObject>& Piece() override { return m_GemImg; }
};

}  // namespace hi
