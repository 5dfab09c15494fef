/*
 * Forwards construction, static calls and static field reads to the definition looked up once in
 * Open. An empty handle or an operation the definition lacks gives a failed result worded like
 * Java's exception.
 */
#include "platform/android/JavaClass.h"

#include "platform/android/JavaBridge.h"

namespace hi {

namespace {
JavaResult NoClass(std::string_view what) {
    return JavaResult::Fail("NullPointerException: no class for " + std::string(what));
}
}  // namespace

JavaClass JavaClass::Open(std::string_view javaName) {
    JavaClass c;
    // The handle shares this definition, so a class registered later under the same name is not
    // seen until it is opened again.
    c.def_ = JavaBridge::Find(javaName);
    if (c.def_) c.name_ = std::string(javaName);
    return c;
}

JavaResult JavaClass::New(const JavaArgs& args) const {
    if (!def_) return NoClass("<init>");
    // Calling an empty std::function would throw, so it is tested first.
    if (!def_->construct) return JavaResult::Fail("NoSuchMethodError: " + name_ + ".<init>");
    return def_->construct(args);
}

JavaResult JavaClass::CallStatic(std::string_view method, const JavaArgs& args) const {
    if (!def_) return NoClass(method);
    if (!def_->callStatic) return JavaResult::Fail("NoSuchMethodError: " + name_ + "." + std::string(method));
    return def_->callStatic(method, args);
}

JavaResult JavaClass::GetStatic(std::string_view field) const {
    if (!def_) return NoClass(field);
    if (!def_->getStatic) return JavaResult::Fail("NoSuchFieldError: " + name_ + "." + std::string(field));
    return def_->getStatic(field);
}

}  // namespace hi
