#pragma once
// Safe-area handling for screens with a notch. AdapterManager knows whether the screen has
// one (the --safe-area setting, zero on desktop); an AdapterUI element moves away from its
// screen edge by the inset once, when it is created, if there is one.

#include "events/Singleton.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace hi {

enum class AdapterType : int { BOTTOM = 0, TOP = 1 };

class AdapterManager final : public SingletonBase<AdapterManager> {
public:
    bool GetIsHaveLiuHai() const { return IsHaveLiuHai; }
    // Canvas units the elements move by on a notched screen.
    float GetInset() const { return inset; }
    // Sets the inset (0: no notch); the game's settings call it before the HUD is created.
    void SetInset(float units);

private:
    friend class SingletonBase<AdapterManager>;
    AdapterManager() = default;
    bool IsHaveLiuHai = false;
    float inset = 0;
};

class AdapterUI final : public Component {
public:
    void Awake() override;
    void Reflect(FieldVisitor& v) override;

    AdapterType adapterType() const { return static_cast<AdapterType>(m_AdapterType); }
    // The AdapterType's value, held as an int as copies of scene objects need.
    int m_AdapterType = static_cast<int>(AdapterType::TOP);

    // How far the inset moves this element (canvas units, y up).
    float Shift() const;
    // A layout that places the element itself takes the inset over: it gets the position
    // without the inset's move (whether or not it was made yet), and the element is never
    // moved by this component again.
    Vec2 TakeOver(Vec2 position);

private:
    bool isLock = false;
};

}  // namespace hi
