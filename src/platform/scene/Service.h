#pragma once
// One service a higher layer provides to lower ones through a tiny interface (the windows to
// the building zones, the island to its plants), found through the interface alone:
//
//   class BuildingWindows : public Service<BuildingWindows> { ... pure virtual calls ... };
//   registration = BuildingWindows::Register(this);  // the provider, when it awakes
//   if (BuildingWindows* ui = BuildingWindows::Current()) ui->ShowUpgradeUI();
//
// The provider owns its registration (a `Connection`), so a destroyed provider is never found.
// The newest registration is the one found; when it ends the interface has no provider until
// the next registers, even if an older one still lives, and an older one ending leaves a newer
// one alone. Callers handle the empty case (a test world without windows).

#include <cstdint>
#include <memory>

#include "platform/scene/Signal.h"

namespace hi {

template <class T>
class Service {
public:
    // The provider registered now, or null.
    static T* Current() { return Slot().current; }
    // Makes `provider` the one found while the returned registration lives.
    static Connection Register(T* provider) {
        SlotState& s = Slot();
        s.current = provider;
        s.id = s.nextId++;
        return Connection(Shared(), s.id);
    }

protected:
    ~Service() = default;

private:
    struct SlotState final : ConnectionOwner {
        T* current = nullptr;
        std::uint64_t id = 0;  // of the registration in force
        std::uint64_t nextId = 1;
        void Disconnect(std::uint64_t ended) override {
            if (ended != id) return;
            current = nullptr;
            id = 0;
        }
    };
    // Never destroyed: providers may end their registrations, and lower layers ask for one,
    // while the program's last objects go at exit.
    static const std::shared_ptr<SlotState>& Shared() {
        static const auto* slot = new std::shared_ptr<SlotState>(std::make_shared<SlotState>());
        return *slot;
    }
    static SlotState& Slot() { return *Shared(); }
};

}  // namespace hi
