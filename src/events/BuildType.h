#pragma once

namespace hi {

// The buildings of the home yard that unlock at fixed islands; the unlock notice and the
// building zones name them by this kind.
enum class BuildType : int {
    Shop = 0,
    Farm = 1,
    Factory = 2,
    Railway = 3,
};

}  // namespace hi
