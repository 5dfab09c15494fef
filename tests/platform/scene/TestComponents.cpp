/*
 * Registers Recorder and Linker under the names TestRecorder and TestLinker.
 */
#include "TestComponents.h"

namespace hi::test {
static const ComponentRegistration<Recorder> kRecorder("TestRecorder");
static const ComponentRegistration<Linker> kLinker("TestLinker");
}  // namespace hi::test
