#pragma once
// The player's comfort settings, each off until the player turns it on in the settings window
// and kept in the preference store ("Comfort_FloatingJoystick" = 1 ...). Lower layers read
// them too: the joystick floats, drops take their shapes, effects calm down.
//
//   if (ComfortSettings::Instance().IsOn(Comfort::ReducedMotion)) FadeIn(); else PopIn();
//   ComfortSettings::Instance().Toggle(Comfort::LargerText);   // saved at once
//
// serial() rises with every change, so a component that applies a setting can tell, frame by
// frame, whether there is anything new to apply.

#include <cstdint>
#include <string_view>

namespace hi {

class PrefsStore;

enum class Comfort {
    FloatingJoystick,  // the joystick's base appears where the finger lands
    LeftHanded,        // the offer buttons change sides
    LargerText,        // the HUD and windows 1.25 times their size
    ReducedMotion,     // no bouncy fly-ins or pops: things fade instead
    BatterySaver,      // 30 frames a second, no shadows, fewer particles
    DropShapes,        // each kind of drop has a shape of its own as well as its colour
    FullDetail,        // the drawing keeps its full quality: no lowering on a slow device
    Count
};

class ComfortSettings {
public:
    // Built on first use over the program's store (PrefsStore::Shared), else one in memory.
    static ComfortSettings& Instance();
    // Reads every setting from `store`, which must outlive this object.
    explicit ComfortSettings(PrefsStore& store);

    // The store key of `setting` ("Comfort_LargerText").
    static std::string_view KeyOf(Comfort setting);
    // The name the state line and logs use ("larger_text").
    static std::string_view NameOf(Comfort setting);

    bool IsOn(Comfort setting) const { return on[static_cast<int>(setting)]; }
    // Saves at once.
    void Set(Comfort setting, bool isOn);
    void Toggle(Comfort setting) { Set(setting, !IsOn(setting)); }
    std::uint64_t serial() const { return changes; }

private:
    PrefsStore& store;
    bool on[static_cast<int>(Comfort::Count)] = {};
    std::uint64_t changes = 1;
};

}  // namespace hi
