/*
 * Passes calls on a handle to the object behind it, turning an empty handle into a failed result,
 * and compares argument lists with expected types.
 */
#include "platform/android/JavaObject.h"

#include <string>

#include "platform/android/JavaValue.h"

namespace hi {

JavaResult JavaObject::Call(std::string_view method, const JavaArgs& args) const {
    if (!instance_) return JavaResult::Fail("NullPointerException: " + std::string(method));
    return instance_->Call(method, args);
}

JavaResult JavaObject::Call(std::string_view method) const {
    return Call(method, JavaArgs{});
}

bool ArgsMatch(const JavaArgs& args, std::initializer_list<JavaType> types) {
    // Must come first: the loop below indexes args without a bounds check.
    if (args.size() != types.size()) return false;
    std::size_t i = 0;
    for (JavaType t : types)
        if (args[i++].type != t) return false;
    return true;
}

}  // namespace hi
