// A libFuzzer target for one reader; HI_FUZZ_READER names its entry point (FuzzReaders.h).

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hi::fuzz::HI_FUZZ_READER(data, size);
    return 0;
}
