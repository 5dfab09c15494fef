#pragma once
// The plain singleton base: every object the whole game reaches that is not a scene component
// (the progress store, the configuration, the event bus, the vibrator) is one of these.
//
//   class ConfigManager final : public SingletonBase<ConfigManager> {
//       friend class SingletonBase<ConfigManager>;
//       ConfigManager();  // built on the first read of Instance(), kept for the run
//   };
//
// Scene singletons use SingletonMono (events/SingletonMono.h).

#include <memory>

namespace hi {

template <class T>
class SingletonBase {
public:
    // Built with T's parameterless constructor on the first read; never null.
    static T& Instance() {
        if (!mInstance) mInstance.reset(new T());
        return *mInstance;
    }
    // Whether Instance() has been read in this run.
    static bool HasInstance() { return mInstance != nullptr; }

protected:
    SingletonBase() = default;
    // Tests only: forgets the instance so that the next read builds a new one, as in a new run.
    static void ForgetInstance() { mInstance.reset(); }
    // Tests only: puts `next` where Instance() reads and hands back what was there (null when
    // nothing was built yet), so that a test can run on an instance of its own and put the
    // program's back afterwards.
    static std::unique_ptr<T> SwapInstance(std::unique_ptr<T> next) {
        mInstance.swap(next);
        return next;
    }

private:
    static inline std::unique_ptr<T> mInstance;
};

}  // namespace hi
