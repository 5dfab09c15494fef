#pragma once
// A held reference to a Java class, opened by its Java name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace hi {

struct JavaClassDef;

class JavaClass {
public:
    JavaClass() = default;
    // Opens the class `javaName`; the handle is empty when no such class exists.
    static JavaClass Open(std::string_view javaName);

    explicit operator bool() const { return def_ != nullptr; }
    const std::string& name() const { return name_; }
    // A new object (in the result's value.object); fails on an empty handle.
    JavaResult New(const JavaArgs& args) const;
    JavaResult New() const { return New(JavaArgs{}); }
    JavaResult CallStatic(std::string_view method, const JavaArgs& args) const;
    JavaResult GetStatic(std::string_view field) const;
    void Release() { def_.reset(); }

private:
    std::shared_ptr<const JavaClassDef> def_;
    std::string name_;
};

}  // namespace hi
