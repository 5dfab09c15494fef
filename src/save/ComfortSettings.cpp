/*
 * Holds one in-memory flag per comfort setting and mirrors each change into the preference store.
 * The constructor reads every flag once; after that reads come from memory, while Set writes the
 * flag, the store and the change counter together. The enum value is the index into both the flags
 * and the key table.
 */
#include "save/ComfortSettings.h"

#include <memory>

#include "platform/prefs/PrefsStore.h"

namespace hi {
namespace {

struct Entry {
    std::string_view key;
    std::string_view name;
};
// Rows stand in the order of the Comfort enumerators, which index them. The assertion below checks
// the number of rows, not their order.
constexpr Entry kEntries[] = {
    {"Comfort_FloatingJoystick", "floating_joystick"},
    {"Comfort_LeftHanded", "left_handed"},
    {"Comfort_LargerText", "larger_text"},
    {"Comfort_ReducedMotion", "reduced_motion"},
    {"Comfort_BatterySaver", "battery_saver"},
    {"Comfort_DropShapes", "drop_shapes"},
    {"Comfort_FullDetail", "full_detail"},
};
static_assert(std::size(kEntries) == static_cast<std::size_t>(Comfort::Count));

PrefsStore& ProgramStore() {
    if (PrefsStore* shared = PrefsStore::Shared()) return *shared;
    static std::unique_ptr<PrefsStore> memory = PrefsStore::OpenInMemory();
    return *memory;
}

}  // namespace

ComfortSettings& ComfortSettings::Instance() {
    static ComfortSettings settings(ProgramStore());
    return settings;
}

ComfortSettings::ComfortSettings(PrefsStore& prefs) : store(prefs) {
    // Only a stored 1 turns a setting on: a damaged value leaves the game as it ships.
    for (int i = 0; i < static_cast<int>(Comfort::Count); ++i) on[i] = store.ReadInt(kEntries[i].key, 0) == 1;
}

std::string_view ComfortSettings::KeyOf(Comfort setting) {
    return kEntries[static_cast<int>(setting)].key;
}

std::string_view ComfortSettings::NameOf(Comfort setting) {
    return kEntries[static_cast<int>(setting)].name;
}

void ComfortSettings::Set(Comfort setting, bool isOn) {
    on[static_cast<int>(setting)] = isOn;
    store.SetInt(KeyOf(setting), isOn ? 1 : 0);
    // Counts even when the value set equals the old one.
    ++changes;
}

}  // namespace hi
