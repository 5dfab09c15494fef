// The Java bridge stand-in: classes by Java name, objects, static and instance calls by name.

#include <gtest/gtest.h>

#include <string>

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaClass.h"

namespace hi {
namespace {

// A small Java-like class: a counter with a label.
class Counter final : public JavaInstance {
public:
    // The count of living instances belongs to the caller, so the int must outlive every Counter
    // that points to it.
    explicit Counter(int* alive) : alive_(alive) { ++*alive_; }
    ~Counter() override { --*alive_; }
    JavaResult Call(std::string_view method, const JavaArgs& args) override {
        // The argument is read only after ArgsMatch has confirmed the count and types. A known
        // name with the wrong arguments falls through to the same failure as an unknown name.
        if (method == "add" && ArgsMatch(args, {JavaType::Int})) {
            total_ += args[0].number;
            // The answer is a Long even after adding an Int, because the running total is kept in
            // 64 bits.
            return JavaResult::Of(JavaValue::Long(total_));
        }
        if (method == "addLong" && ArgsMatch(args, {JavaType::Long})) {
            total_ += args[0].number;
            return JavaResult::Of(JavaValue::Long(total_));
        }
        if (method == "label" && ArgsMatch(args, {JavaType::String}))
            return JavaResult::Of(JavaValue::String(args[0].text + "=" + std::to_string(total_)));
        return JavaResult::Fail("NoSuchMethodError: " + std::string(method));
    }

private:
    int* alive_;
    std::int64_t total_ = 0;
};

class Bridge : public ::testing::Test {
protected:
    static constexpr const char* kName = "test.bridge.Counter";
    void SetUp() override {
        JavaClassDef def;
        // The lambda keeps a pointer to the fixture to reach its counter, so the class must not be
        // constructed once the fixture is gone.
        def.construct = [this](const JavaArgs& args) {
            if (!args.empty()) return JavaResult::Fail("NoSuchMethodError: <init>");
            return JavaResult::Of(JavaValue::Object(JavaObject(std::make_shared<Counter>(&alive))));
        };
        def.callStatic = [](std::string_view method, const JavaArgs& args) {
            if (method == "twice" && ArgsMatch(args, {JavaType::Int}))
                return JavaResult::Of(JavaValue::Int(static_cast<int>(args[0].number) * 2));
            return JavaResult::Fail("NoSuchMethodError");
        };
        def.getStatic = [](std::string_view field) {
            if (field == "VERSION") return JavaResult::Of(JavaValue::String("1.0"));
            return JavaResult::Fail("NoSuchFieldError");
        };
        JavaBridge::Register(kName, std::move(def));
    }
    // Registration is by name and outlasts a test, so it is removed here before the fixture that
    // the constructor lambda points to is destroyed. One test has already unregistered the name by
    // then, so this may be a second call.
    void TearDown() override { JavaBridge::Unregister(kName); }
    int alive = 0;
};

TEST_F(Bridge, ClassesAreOpenedByNameAndCalledByMethodName) {
    JavaClass cls = JavaClass::Open(kName);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls.CallStatic("twice", {JavaValue::Int(21)}).value.number, 42);
    EXPECT_EQ(cls.GetStatic("VERSION").value.text, "1.0");

    JavaResult made = cls.New();
    ASSERT_TRUE(made.ok);
    JavaObject counter = made.value.object;
    EXPECT_EQ(counter.Call("add", {JavaValue::Int(5)}).value.number, 5);
    // The sum, 5 + 10,000,000,000, does not fit in 32 bits, so a total or result cut to an int
    // would show here and in the label below.
    EXPECT_EQ(counter.Call("addLong", {JavaValue::Long(10'000'000'000)}).value.number, 10'000'000'005);
    JavaResult label = counter.Call("label", {JavaValue::String("n")});
    EXPECT_EQ(label.value.type, JavaType::String);
    EXPECT_EQ(label.value.text, "n=10000000005");
}

TEST_F(Bridge, WrongNamesAndArgumentsFailWithoutThrowing) {
    JavaClass cls = JavaClass::Open(kName);
    JavaObject counter = cls.New().value.object;
    struct Case {
        const char* what;
        JavaResult result;
    };
    // The calls run while this array is being filled, in the order listed, so all of them are over
    // before the loop checks the first result. A failure has to carry a message as well as a false
    // ok.
    const Case cases[] = {
        {"unknown method", counter.Call("multiply", {JavaValue::Int(2)})},
        {"int where long", counter.Call("addLong", {JavaValue::Int(2)})},
        {"missing argument", counter.Call("add")},
        {"extra argument", counter.Call("add", {JavaValue::Int(1), JavaValue::Int(2)})},
        {"constructor arguments", cls.New({JavaValue::Int(1)})},
        {"unknown static", cls.CallStatic("thrice", {JavaValue::Int(1)})},
        {"unknown field", cls.GetStatic("NAME")},
        {"empty object", JavaObject().Call("add", {JavaValue::Int(1)})},
        {"unknown class", JavaClass::Open("test.bridge.Missing").New()},
        {"released class",
         [&] {
             // The handle needs a name so that it can be released and then called within one table
             // entry.
             JavaClass c = JavaClass::Open(kName);
             c.Release();
             return c.CallStatic("twice", {JavaValue::Int(1)});
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.ok);
        EXPECT_FALSE(c.result.error.empty());
    }
    // Failed calls changed nothing.
    EXPECT_EQ(counter.Call("add", {JavaValue::Int(0)}).value.number, 0);
}

TEST_F(Bridge, AnObjectLivesWhileAHandleHoldsIt) {
    // The class handle and the call result are temporaries that end with this statement, leaving a
    // as the only holder.
    JavaObject a = JavaClass::Open(kName).New().value.object;
    JavaObject b = a;
    // Copying a handle shares the instance instead of cloning it, so two handles still mean one
    // living Counter.
    EXPECT_EQ(alive, 1);
    a.Release();
    // Release empties only the handle it is called on; b still reaches the object, which dies when
    // b lets go too.
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Call("add", {JavaValue::Int(1)}).value.number, 1);
    b.Release();
    EXPECT_EQ(alive, 0);
}

TEST_F(Bridge, UnregisteredClassesCannotBeOpenedButOpenHandlesKeepWorking) {
    JavaClass open = JavaClass::Open(kName);
    JavaBridge::Unregister(kName);
    EXPECT_FALSE(JavaClass::Open(kName));
    // Unregistering takes away the name, not what an open handle needs to construct objects.
    EXPECT_TRUE(open.New().ok);
}

// Uses no fixture, as the player class can be opened without the test registering it.
TEST(BridgeDesktop, ThePlayerClassHandsOutTheActivity) {
    JavaClass player = JavaClass::Open(JavaBridge::kPlayerClass);
    ASSERT_TRUE(player);
    JavaResult activity = player.GetStatic(JavaBridge::kCurrentActivity);
    ASSERT_TRUE(activity.ok);
    EXPECT_EQ(activity.value.type, JavaType::Object);
    EXPECT_TRUE(activity.value.object);
}

}  // namespace
}  // namespace hi
