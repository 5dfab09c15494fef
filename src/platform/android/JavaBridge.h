#pragma once
// The Java bridge stand-in: Java classes of the app, registered by their Java names.
//
// On a phone these are the engine's and the app's Java classes; on desktop each is a C++
// stand-in registered here. The engine's player class and the desktop vibration class are
// registered from the start. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace hi {

// What a registered class can do; members left empty fail when used.
struct JavaClassDef {
    // The constructor: a new object, or a failure.
    std::function<JavaResult(const JavaArgs& args)> construct;
    std::function<JavaResult(std::string_view method, const JavaArgs& args)> callStatic;
    std::function<JavaResult(std::string_view field)> getStatic;
};

class JavaBridge {
public:
    // The engine's player class; its static field kCurrentActivity is the app's activity.
    static constexpr std::string_view kPlayerClass = "harvester.engine.Player";
    static constexpr std::string_view kCurrentActivity = "currentActivity";

    // Makes `javaName` openable; replaces an earlier class of that name.
    static void Register(std::string javaName, JavaClassDef def);
    // As above for a class whose only member is a constructor without arguments.
    static void Register(std::string javaName, std::function<std::shared_ptr<JavaInstance>()> factory);
    // Forgets a class (tests: a platform without it); open JavaClass handles keep working.
    static void Unregister(std::string_view javaName);
    // Registers the player class and the desktop vibration class again, as at start.
    static void RegisterDesktopClasses();
    // The class named `javaName`, or null.
    static std::shared_ptr<const JavaClassDef> Find(std::string_view javaName);
};

}  // namespace hi
