#pragma once
// Handles to objects of the Java side of the app, and the interface a desktop stand-in class
// implements. Calls go by method name with a list of typed arguments and never throw: a
// failure (empty handle, unknown method, wrong arguments) comes back in the result.

#include <memory>
#include <string_view>
#include <vector>

namespace hi {

struct JavaValue;
struct JavaResult;
using JavaArgs = std::vector<JavaValue>;

// One object of a registered class; what a stand-in implements.
class JavaInstance {
public:
    virtual ~JavaInstance() = default;
    // Runs instance method `method`; unknown methods and argument lists fail.
    virtual JavaResult Call(std::string_view method, const JavaArgs& args) = 0;
};

// A held reference to a Java object; empty stands for Java's null. The object lives while
// any handle holds it; Release gives this handle's hold back.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    explicit operator bool() const { return instance_ != nullptr; }
    // Calls an instance method; fails on an empty handle.
    JavaResult Call(std::string_view method, const JavaArgs& args) const;
    JavaResult Call(std::string_view method) const;
    void Release() { instance_.reset(); }
    // The stand-in behind the handle, for tests and desktop tools; null when empty.
    JavaInstance* Get() const { return instance_.get(); }

private:
    std::shared_ptr<JavaInstance> instance_;
};

}  // namespace hi
