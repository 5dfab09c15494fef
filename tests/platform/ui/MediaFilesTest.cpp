// Fonts, pictures and sounds from files are checked before their decoders read them: the
// shipped ones pass whole, and files cut short or with a planted fault are refused with a
// reason instead of being read past their end (the font rasteriser does no range checks).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/audio/WavFile.h"
#include "platform/render/ImageFile.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/ui/Font.h"
#include "platform/ui/TrueTypeCheck.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path Asset(const std::string& relative) {
    return fs::path(HI_ASSETS_DIR) / relative;
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
}
std::uint16_t Be16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) << 8 |
                                      static_cast<unsigned char>(b[at + 1]));
}
void Put16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v & 0xFF);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, static_cast<std::uint16_t>(v >> 16));
    Put16(b, at + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}

// A table of a font: the place of its directory entry and of its bytes.
struct FontTable {
    std::size_t entry = 0, offset = 0, length = 0;
};
FontTable TableOf(const std::string& font, const char* tag) {
    for (std::size_t i = 0; i < Be16(font, 4); ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, tag) == 0) return {entry, Be32(font, entry + 8), Be32(font, entry + 12)};
    }
    ADD_FAILURE() << "no table " << tag;
    return {};
}

// The first glyph made of other glyphs, as an offset into the file.
std::size_t FirstComposite(const std::string& font) {
    const FontTable head = TableOf(font, "head"), loca = TableOf(font, "loca"), glyf = TableOf(font, "glyf");
    const std::size_t glyphs = Be16(font, TableOf(font, "maxp").offset + 4);
    const bool longOffsets = Be16(font, head.offset + 50) == 1;
    for (std::size_t g = 0; g < glyphs; ++g) {
        const std::size_t from =
            longOffsets ? Be32(font, loca.offset + 4 * g) : Be16(font, loca.offset + 2 * g) * 2u;
        const std::size_t to =
            longOffsets ? Be32(font, loca.offset + 4 * g + 4) : Be16(font, loca.offset + 2 * g + 2) * 2u;
        if (to > from && static_cast<std::int16_t>(Be16(font, glyf.offset + from)) < 0)
            return glyf.offset + from;
    }
    ADD_FAILURE() << "no composite glyph";
    return 0;
}

// The character map the rasteriser picks (the last Unicode one), as an offset into the file.
std::size_t UnicodeMap(const std::string& font) {
    const std::size_t cmap = TableOf(font, "cmap").offset;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < Be16(font, cmap + 2); ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const int platform = Be16(font, record), encoding = Be16(font, record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            chosen = cmap + Be32(font, record + 4);
    }
    return chosen;
}

// A fault planted in a copy of a shipped file, and what the refusal must say.
struct Planted {
    const char* what;
    std::function<void(std::string&)> plant;
    std::string why;
};

// Each planted copy of `shipped` is refused by `decode` (bytes, why) with its reason.
void ExpectEachRefused(const std::string& shipped, const std::vector<Planted>& cases,
                       const std::function<bool(const std::string&, std::string&)>& decode) {
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = shipped;
        c.plant(file);
        std::string why;
        EXPECT_FALSE(decode(file, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

const char* const kFonts[] = {"DejaVuSans", "DejaVuSans-Bold", "Comfortaa-Bold", "Comfortaa-Regular"};

TEST(FontFiles, TheShippedFontsPassWholeWithTheirKerning) {
    for (const char* name : kFonts) {
        SCOPED_TRACE(name);
        const std::string font = Bytes(Asset(std::string("fonts/") + name + ".ttf"));
        const TrueTypeReport r =
            CheckTrueType(reinterpret_cast<const unsigned char*>(font.data()), font.size());
        EXPECT_TRUE(r.ok) << r.why;
        EXPECT_TRUE(r.gposUsable) << "every shipped font kerns through GPOS";
        std::string why;
        auto loaded = Font::FromBytes(font, &why);
        ASSERT_NE(loaded, nullptr) << why;
        EXPECT_LT(loaded->Kerning('A', 'V', 100), 0) << "A and V are drawn closer";
        EXPECT_TRUE(loaded->HasGlyph('A'));
    }
}

TEST(FontFiles, AFontCutShortAnywhereIsRefused) {
    for (const char* name : kFonts) {
        SCOPED_TRACE(name);
        const std::string font = Bytes(Asset(std::string("fonts/") + name + ".ttf"));
        // Where the last of the tables the rasteriser needs ends: a cut after it takes away
        // only what it never reads (names, hints) or kerning, which is then switched off.
        std::size_t end = 0;
        for (const char* tag : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"}) {
            const FontTable t = TableOf(font, tag);
            end = std::max(end, t.offset + t.length);
        }
        std::vector<std::size_t> cuts = {0, 11, 100, 1024, 65536, end - 1};
        for (std::size_t k = 1; k < 40; ++k) cuts.push_back(end * k / 40);
        for (std::size_t cut : cuts) {
            std::string why;
            EXPECT_EQ(Font::FromBytes(font.substr(0, cut), &why), nullptr) << "cut at " << cut;
            EXPECT_FALSE(why.empty()) << "cut at " << cut;
        }
    }
}

TEST(FontFiles, PlantedFaultsAreRefusedOrTheirKerningSwitchedOff) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> plant;
        std::string why;  // empty: the font loads, without kerning
        const char* font = "DejaVuSans";
    } cases[] = {
        {"a table past the end", [](std::string& f) { Put32(f, TableOf(f, "hmtx").entry + 8, f.size() - 8); },
         "'hmtx' table lies outside the file"},
        {"more long metrics than 'hmtx' holds",
         [](std::string& f) { Put16(f, TableOf(f, "hhea").offset + 34, 0xFFFF); },
         "'hmtx' table is cut short"},
        {"a character map of an unread format", [](std::string& f) { Put16(f, UnicodeMap(f), 2); },
         "format 2 is not read"},
        {"a binary search that wanders off", [](std::string& f) { Put16(f, UnicodeMap(f) + 12, 0x7FFE); },
         "inconsistent search fields", "Comfortaa-Regular"},  // a font whose map is of format 4
        {"a glyph made of itself",
         [](std::string& f) {
             const std::size_t g = FirstComposite(f);
             // Its first component names the glyph itself: find its index through 'loca'.
             const FontTable loca = TableOf(f, "loca"), glyf = TableOf(f, "glyf");
             const bool longOffsets = Be16(f, TableOf(f, "head").offset + 50) == 1;
             for (std::uint16_t i = 0;; ++i) {
                 const std::size_t at =
                     longOffsets ? Be32(f, loca.offset + 4 * i) : Be16(f, loca.offset + 2 * i) * 2u;
                 if (glyf.offset + at == g) return Put16(f, g + 12, i);
             }
         },
         "contains itself"},
        {"a glyph index format that does not exist",
         [](std::string& f) { Put16(f, TableOf(f, "head").offset + 50, 7); },
         "glyph index format is unknown"},
        {"kerning lookups past the table",
         [](std::string& f) { Put16(f, TableOf(f, "GPOS").offset + 8, 0xFFF0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string font = Bytes(Asset(std::string("fonts/") + c.font + ".ttf"));
        c.plant(font);
        const TrueTypeReport r =
            CheckTrueType(reinterpret_cast<const unsigned char*>(font.data()), font.size());
        std::string why;
        auto loaded = Font::FromBytes(font, &why);
        if (c.why.empty()) {
            ASSERT_NE(loaded, nullptr) << why;
            EXPECT_FALSE(r.gposUsable) << "its kerning through GPOS is switched off";
            EXPECT_TRUE(r.kernUsable) << "the older 'kern' table still serves";
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

// The reported crash: a shipped font cut to its first 1 KB or 64 KB in an --assets overlay
// took the windowed game down inside the rasteriser. Now the game says so and draws its text
// with its own font of that name.
TEST(FontFiles, TheWindowedGameRunsOnAnOverlayOfFontsCutShort) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    for (std::size_t cut : {std::size_t{1024}, std::size_t{65536}}) {
        SCOPED_TRACE(cut);
        TempDir dir;
        for (const char* name : kFonts)
            WriteFile(dir.path() / "overlay" / "fonts" / (std::string(name) + ".ttf"),
                      Bytes(Asset(std::string("fonts/") + name + ".ttf")).substr(0, cut));
        std::string output;
        const std::string png = (dir.path() / "shot.png").string();
        int code = RunInVirtualDisplay(
            std::string("'") + HI_HARVESTER_BIN + "' --assets '" + (dir.path() / "overlay").string() +
                "' --data-dir '" + (dir.path() / "data").string() + "' --screenshot '" + png + "' --at 0.5",
            (dir.path() / "out").string(), output);
        EXPECT_EQ(code, 0) << output;
        EXPECT_NE(output.find("DejaVuSans.ttf: not a readable TrueType file"), std::string::npos) << output;
        EXPECT_NE(output.find("using the game's own"), std::string::npos) << output;
        EXPECT_TRUE(fs::exists(png));
    }
}

TEST(PictureFiles, TheShippedPicturesPassAndDamagedOnesAreRefused) {
    const std::string shipped = Bytes(Asset("ui/sprites/hand.png"));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string why;
    ASSERT_TRUE(DecodePng(shipped, w, h, rgba, why)) << why;
    EXPECT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
    ExpectEachRefused(
        shipped,
        {
            {"cut in its data", [](std::string& p) { p.resize(p.size() / 2); }, "cut short"},
            {"cut before its end chunk", [](std::string& p) { p.resize(p.size() - 12); }, "cut short"},
            {"a byte changed in its data", [](std::string& p) { p[p.size() / 2] ^= 0x55; },
             "checksum is wrong"},
            {"a header of a million pixels a side",
             [](std::string& p) {
                 Put32(p, 16, 1000000);
                 // With its checksum made right, so only the size is wrong.
                 std::uint32_t c = 0xFFFFFFFFu;
                 for (std::size_t i = 12; i < 29; ++i) {
                     c ^= static_cast<unsigned char>(p[i]);
                     for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                 }
                 Put32(p, 29, c ^ 0xFFFFFFFFu);
             },
             "1000000 x"},
            {"not a PNG", [](std::string& p) { p[1] = 'Q'; }, "not a PNG"},
        },
        [&](const std::string& bytes, std::string& reason) { return DecodePng(bytes, w, h, rgba, reason); });
}

TEST(SoundFiles, TheShippedSoundsPassAndDamagedOnesAreRefused) {
    const std::string shipped = Bytes(Asset("sounds/cut.wav"));
    WavSound sound;
    std::string why;
    ASSERT_TRUE(DecodeWav(shipped, sound, why)) << why;
    EXPECT_GT(sound.mono.size(), 100u);
    EXPECT_EQ(sound.rate, 22050);
    ExpectEachRefused(
        shipped,
        {
            {"cut in its samples", [](std::string& s) { s.resize(s.size() / 2); }, "cut short"},
            {"cut in its header", [](std::string& s) { s.resize(30); }, "cut short"},
            {"no channels", [](std::string& s) { s[22] = 0; }, "channel count"},
            {"a rate of zero", [](std::string& s) { s[24] = s[25] = s[26] = s[27] = 0; }, "sample rate"},
            {"sizes that disagree", [](std::string& s) { s[32] = 7; }, "sizes disagree"},
            {"compressed samples", [](std::string& s) { s[20] = 2; }, "not read"},
            {"not a sound", [](std::string& s) { s[8] = 'X'; }, "not a RIFF WAVE"},
        },
        [&](const std::string& bytes, std::string& reason) { return DecodeWav(bytes, sound, reason); });
}

}  // namespace
}  // namespace hi::test
