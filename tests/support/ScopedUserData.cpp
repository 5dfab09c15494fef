#include "support/ScopedUserData.h"

namespace hi::test {

ScopedUserData::ScopedUserData(std::initializer_list<Saved> saved) : store_(PrefsStore::OpenInMemory()) {
    for (const Saved& s : saved) {
        if (s.isFloat)
            store_->SetFloat(s.key, static_cast<float>(s.number));
        else
            store_->SetInt(s.key, static_cast<int>(s.number));
    }
    auto own = std::make_unique<UserData>(*store_);
    data_ = own.get();
    previous_ = UserData::SwapInstanceForTest(std::move(own));
}

ScopedUserData::~ScopedUserData() {
    // Ours goes with the swap's result, before the store it reads from.
    UserData::SwapInstanceForTest(std::move(previous_));
}

}  // namespace hi::test
