#pragma once
// Values crossing the Java bridge: arguments, results and static fields.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/JavaObject.h"

namespace hi {

enum class JavaType { Void, Bool, Int, Long, LongArray, String, Object };

// One Java value; only the member of its type is meaningful.
struct JavaValue {
    JavaType type = JavaType::Void;
    std::int64_t number = 0;          // Bool (0 or 1), Int, Long
    std::vector<std::int64_t> longs;  // LongArray
    std::string text;                 // String
    JavaObject object;                // Object; empty is Java's null

    static JavaValue Bool(bool b) { return {JavaType::Bool, b ? 1 : 0, {}, {}, {}}; }
    static JavaValue Int(int v) { return {JavaType::Int, v, {}, {}, {}}; }
    static JavaValue Long(std::int64_t v) { return {JavaType::Long, v, {}, {}, {}}; }
    static JavaValue LongArray(std::vector<std::int64_t> v) {
        return {JavaType::LongArray, 0, std::move(v), {}, {}};
    }
    static JavaValue String(std::string s) { return {JavaType::String, 0, {}, std::move(s), {}}; }
    static JavaValue Object(JavaObject o) { return {JavaType::Object, 0, {}, {}, std::move(o)}; }
};

// The outcome of a bridge call: a value, or the failure Java would have thrown.
struct JavaResult {
    bool ok = true;
    JavaValue value;
    std::string error;  // what failed, when !ok

    static JavaResult Void() { return {}; }
    static JavaResult Of(JavaValue v) { return {true, std::move(v), {}}; }
    static JavaResult Fail(std::string what) { return {false, {}, std::move(what)}; }
};

// True when `args` has exactly the types `types`, in order.
bool ArgsMatch(const JavaArgs& args, std::initializer_list<JavaType> types);

}  // namespace hi
