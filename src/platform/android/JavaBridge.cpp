#include "platform/android/JavaBridge.h"

#include <map>

#include "platform/android/DesktopVibrator.h"

namespace hi {

namespace {

// The desktop's stand-in for the app's activity: it exists, and has no methods the game uses.
class DesktopActivity final : public JavaInstance {
public:
    JavaResult Call(std::string_view method, const JavaArgs&) override {
        return JavaResult::Fail("NoSuchMethodError: activity." + std::string(method));
    }
};

using ClassTable = std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>>;

void AddDesktopClasses(ClassTable& table) {
    auto activity = std::make_shared<DesktopActivity>();
    JavaClassDef player;
    // The closure owns the single activity, so repeated reads of the field give the same object
    // for as long as this definition lives.
    player.getStatic = [activity](std::string_view field) {
        if (field != JavaBridge::kCurrentActivity)
            return JavaResult::Fail("NoSuchFieldError: " + std::string(field));
        return JavaResult::Of(JavaValue::Object(JavaObject(activity)));
    };
    table[std::string(JavaBridge::kPlayerClass)] = std::make_shared<const JavaClassDef>(std::move(player));

    JavaClassDef vibrator;
    vibrator.construct = [](const JavaArgs& args) {
        if (!args.empty())
            return JavaResult::Fail(std::string("NoSuchMethodError: ") + DesktopVibrator::kJavaName +
                                    ".<init>");
        // Each construction makes a separate vibrator, unlike the shared activity above.
        return JavaResult::Of(JavaValue::Object(JavaObject(std::make_shared<DesktopVibrator>())));
    };
    table[DesktopVibrator::kJavaName] = std::make_shared<const JavaClassDef>(std::move(vibrator));
}

ClassTable& Table() {
    // Built on first use, so a Register call that comes first still finds the desktop classes
    // present and can replace them.
    static ClassTable table = [] {
        ClassTable t;
        AddDesktopClasses(t);
        return t;
    }();
    return table;
}

}  // namespace

void JavaBridge::Register(std::string javaName, JavaClassDef def) {
    Table()[std::move(javaName)] = std::make_shared<const JavaClassDef>(std::move(def));
}

void JavaBridge::Register(std::string javaName, std::function<std::shared_ptr<JavaInstance>()> factory) {
    JavaClassDef def;
    // Wraps the factory as a constructor. An empty factory or a null object becomes a failure, so
    // a successful result always carries a real object.
    def.construct = [factory = std::move(factory)](const JavaArgs& args) {
        if (!args.empty()) return JavaResult::Fail("NoSuchMethodError: <init> with arguments");
        std::shared_ptr<JavaInstance> obj = factory ? factory() : nullptr;
        if (!obj) return JavaResult::Fail("InstantiationException");
        return JavaResult::Of(JavaValue::Object(JavaObject(std::move(obj))));
    };
    Register(std::move(javaName), std::move(def));
}

void JavaBridge::Unregister(std::string_view javaName) {
    auto& t = Table();
    // The table's transparent comparison lets find take a string_view without building a string.
    // Unknown names are ignored.
    if (auto it = t.find(javaName); it != t.end()) t.erase(it);
}

void JavaBridge::RegisterDesktopClasses() {
    AddDesktopClasses(Table());
}

std::shared_ptr<const JavaClassDef> JavaBridge::Find(std::string_view javaName) {
    auto& t = Table();
    auto it = t.find(javaName);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace hi
