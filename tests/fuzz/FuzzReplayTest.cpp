// Replays the fuzzers' corpus (tests/fuzz/corpus/READER/*) through the same entry points the
// libFuzzer targets use, so every input that once crashed a reader stays checked, with or
// without clang.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzReaders.h"

namespace hi::test {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryReaderTakesEveryCorpusInputWithoutCrashing) {
    const fs::path corpus = fs::path(HI_FUZZ_CORPUS_DIR);
    for (const fuzz::Reader& reader : fuzz::kReaders) {
        fs::path dir = corpus / std::string(reader.name);
        ASSERT_TRUE(fs::is_directory(dir)) << dir << ": every reader keeps a corpus";
        std::size_t inputs = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(e.path().string());
            reader.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
        EXPECT_GE(inputs, 3u) << dir;
    }
}

}  // namespace
}  // namespace hi::test
