#pragma once
// The player's progress for one test: a UserData of its own over a store in memory, in the
// place UserData::Instance() reads while this lives, and the program's put back afterwards.
// What the test needs saved is written to the store first and loaded the way a start loads a
// save, so a test never writes progress by hand and leaves nothing behind for the next one.
//
//   ScopedUserData progress({{ConstantDefine::Blade_CountLevel, 10}, {ConstantDefine::Data_gold, 99.5f}});
//   UserData& data = progress.data();  // the same object as UserData::Instance()

#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/prefs/PrefsStore.h"
#include "save/UserData.h"

namespace hi::test {

class ScopedUserData {
public:
    // One stored value under a key of ConstantDefine: a whole number, or gold.
    struct Saved {
        Saved(std::string_view key, int value) : key(key), number(value) {}
        Saved(std::string_view key, float value) : key(key), number(value), isFloat(true) {}
        std::string_view key;
        double number;
        bool isFloat = false;
    };

    // A new player's progress with `saved` stored.
    explicit ScopedUserData(std::initializer_list<Saved> saved = {});
    ~ScopedUserData();
    ScopedUserData(const ScopedUserData&) = delete;
    ScopedUserData& operator=(const ScopedUserData&) = delete;

    UserData& data() { return *data_; }
    PrefsStore& store() { return *store_; }

private:
    std::unique_ptr<PrefsStore> store_;
    UserData* data_ = nullptr;
    std::unique_ptr<UserData> previous_;
};

}  // namespace hi::test
