// The engine's modules join each phase in their declared order, not the order they were
// installed in; one installed from inside another's call still joins that phase when it
// stands later.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace hi::test {
namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Probe final : public EngineModule {
public:
    Probe(std::string name, ModuleOrder order) : name_(std::move(name)), order_(order) {}
    ModuleOrder order() const override { return order_; }
    void OnInput() override {
        Log().push_back(name_ + ":input");
        if (onInput) std::exchange(onInput, nullptr)();
    }
    void OnRender() override { Log().push_back(name_ + ":render"); }
    std::function<void()> onInput;

private:
    std::string name_;
    ModuleOrder order_;
};

// Distinct types: the engine keeps one module per type.
template <int N>
class Numbered final : public EngineModule {
public:
    explicit Numbered(ModuleOrder order) : order_(order) {}
    ModuleOrder order() const override { return order_; }
    void OnInput() override { Log().push_back(std::to_string(N) + ":input"); }

private:
    ModuleOrder order_;
};

TEST(ModuleOrder, PhasesFollowTheDeclaredOrderWhateverTheInstallOrder) {
    Log().clear();
    Engine engine;
    engine.AddModule(std::make_unique<Probe>("renderer", ModuleOrder::Renderer));
    engine.AddModule(std::make_unique<Numbered<2>>(ModuleOrder::PublisherSdk));
    engine.AddModule(std::make_unique<Numbered<1>>(ModuleOrder::AdSdk));
    engine.AddModule(std::make_unique<Numbered<3>>(ModuleOrder::PublisherSdk));  // after its equal
    engine.Frame(0.02);
    EXPECT_EQ(Log(), (std::vector<std::string>{"1:input", "2:input", "3:input", "renderer:input",
                                               "renderer:render"}));
}

TEST(ModuleOrder, ModuleInstalledDuringAPhaseJoinsItOnlyWhenItStandsLater) {
    Log().clear();
    Engine engine;
    auto& ads = engine.AddModule(std::make_unique<Probe>("ads", ModuleOrder::AdSdk));
    engine.AddModule(std::make_unique<Numbered<9>>(ModuleOrder::Physics));
    ads.onInput = [&] {
        engine.AddModule(std::make_unique<Numbered<1>>(ModuleOrder::Ui));            // before: next frame
        engine.AddModule(std::make_unique<Numbered<5>>(ModuleOrder::PublisherSdk));  // later: now
    };
    engine.Frame(0.02);
    EXPECT_EQ(Log(), (std::vector<std::string>{"ads:input", "5:input", "9:input", "ads:render"}));
    Log().clear();
    engine.Frame(0.02);
    EXPECT_EQ(Log(), (std::vector<std::string>{"1:input", "ads:input", "5:input", "9:input", "ads:render"}));
}

}  // namespace
}  // namespace hi::test
