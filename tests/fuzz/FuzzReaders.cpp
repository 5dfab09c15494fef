/*
 * Feeds arbitrary bytes to the program's readers of outside data, through one entry point per kind
 * of input. Each entry point quiets the log, turns the bytes into text and passes it on; several
 * then use whatever was accepted, so that values which parse but make no sense are exercised as
 * well. Nothing is asserted and most results are dropped, since only a crash, a hang or a
 * sanitizer report counts as failure. The log setting and one shared engine outlast a call; the
 * other state is built anew for each input.
 */
#include "fuzz/FuzzReaders.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/Scenario.h"
#include "config/ConfigManager.h"
#include "config/ConstantDefine.h"
#include "platform/audio/WavFile.h"
#include "platform/json/JsonSerializer.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/PublisherSettings.h"
#include "platform/ui/Font.h"
#include "save/LevelData.h"
#include "save/OwnerSkinData.h"
#include "save/PetData.h"
#include "save/UserData.h"

namespace hi::fuzz {
namespace {

// The length is passed explicitly, so zero bytes survive; Store depends on them to separate its
// rows.
std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void Quiet() {
    // The initialiser runs on the first call only, so if other code in the same process turns the
    // console back on, later calls leave it on.
    static const bool once = [] {
        Log::SetConsole(false);
        return true;
    }();
    (void)once;
}

// One engine for every content input; the objects an input built are removed after it.
Engine& FuzzEngine() {
    // Built on first use and never deleted, so inputs do not pay for a new engine each time and no
    // teardown runs at exit.
    static Engine* engine = new Engine();
    return *engine;
}

template <class T>
void ReadRecord(const std::string& text) {
    T record;
    std::string error;
    std::vector<std::string> dropped;
    // An accepted record is written out again, so the writer also meets whatever values got past
    // the reader.
    if (JsonSerializer::FromJson(text, record, &error, &dropped)) (void)JsonSerializer::ToJson(record);
    // The second read goes over a record that is already filled and passes no list for dropped
    // fields, which covers both of those paths.
    JsonSerializer::FromJson(text, record, &error);
}

}  // namespace

void Records(const std::uint8_t* data, std::size_t size) {
    Quiet();
    std::string text = Text(data, size);
    ConfigData config;
    std::string error;
    // The same text is tried as the configuration and as three stored records, whether or not an
    // earlier attempt accepted it.
    ConfigManager::Parse(text, "fuzz", config, &error);
    ReadRecord<LevelData>(text);
    ReadRecord<PetData>(text);
    ReadRecord<OwnerSkinData>(text);
}

void Scenario(const std::uint8_t* data, std::size_t size) {
    Quiet();
    // In this namespace the plain name means the function, so the class needs its hi:: prefix.
    hi::Scenario scenario;
    std::string error;
    // The time is far ahead so that the steps of an accepted scenario come due in this one call.
    if (scenario.LoadText(Text(data, size), "fuzz.jsonl", error)) scenario.RunDue(1e9);
    // The loose reader's lookups on the same text as one document.
    if (auto v = JsonValue::Parse(Text(data, size), &error)) {
        // Each key is read as a number and as a string whatever it holds, so lookups of the wrong
        // type are exercised too.
        for (const std::string& key : v->Keys()) {
            (void)v->Number(key);
            (void)v->String(key);
            if (auto m = v->Member(key)) (void)m->Dump();
        }
        (void)v->Dump();
    }
}

void Remote(const std::uint8_t* data, std::size_t size) {
    Quiet();
    std::map<std::string, int> values;
    std::string error;
    PublisherSettings::ParseRemoteText(Text(data, size), "remote.json", values, error);
}

void Content(const std::uint8_t* data, std::size_t size) {
    Quiet();
    Engine& engine = FuzzEngine();
    std::vector<GameObject*> roots;
    std::string error;
    if (engine.resources().BuildFromText(Text(data, size), "fuzz.json", roots, &error))
        for (GameObject* root : roots) engine.DestroyImmediate(root);
}

void Material(const std::uint8_t* data, std::size_t size) {
    Quiet();
    hi::Material m("fuzz", "lit");
    std::string error;
    hi::Material::ReadText(m, Text(data, size), "fuzz.json", error);
}

void Store(const std::uint8_t* data, std::size_t size) {
    Quiet();
    // Rows "key \x01 type-byte value" separated by \x00: each sets one key of the store.
    static const std::string_view kKeys[] = {
        ConstantDefine::LevelInfo,         ConstantDefine::PetData,
        ConstantDefine::OwnerSkinData,     ConstantDefine::Data_gold,
        ConstantDefine::Data_gem,          ConstantDefine::StageLevel,
        ConstantDefine::Blade_CountLevel,  ConstantDefine::Car_CapacityLevel,
        ConstantDefine::TotalGameTimeData, ConstantDefine::IsNewUser,
        ConstantDefine::CurSelectSkinId,   ConstantDefine::WelcomeBackData,
    };
    auto store = PrefsStore::OpenInMemory();
    std::string all = Text(data, size);
    std::size_t start = 0;
    // The limit of 32 rows bounds the work of one call however long the input is.
    for (int row = 0; row < 32 && start < all.size(); ++row) {
        std::size_t end = all.find('\0', start);
        std::string part = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without a closing separator the last row takes the rest of the input, and the loop ends.
        start = end == std::string::npos ? all.size() : end + 1;
        // A row needs a key byte and a type byte; the value after them may be empty.
        if (part.size() < 2) continue;
        // Both bytes wrap around. A row of byte 15, byte 4 and "250" picks key 15 % 12 = 3,
        // Data_gold, and type 4 % 3 = 1, so it stores the int 250. A zero byte would end the row,
        // so the first key is reached with 12 and the string type with 3.
        const std::string key(kKeys[static_cast<unsigned char>(part[0]) % std::size(kKeys)]);
        std::string value = part.substr(2);
        switch (static_cast<unsigned char>(part[1]) % 3) {
            case 0:
                store->SetString(key, value);
                break;
            case 1:
                store->SetInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
                break;
            default:
                store->SetFloat(key, std::strtof(value.c_str(), nullptr));
                break;
        }
    }
    // Created only after the rows are stored, so that it starts from them. The calls below then
    // calculate with those values; adding the gold to itself pushes a large balance towards its
    // limit.
    UserData progress(*store);
    progress.UpgradeBlade_CountLevel();
    progress.UpgradePet(1);
    progress.AddGold(progress.gold());
    progress.SetGameTime(10);
}

void Font(const std::uint8_t* data, std::size_t size) {
    Quiet();
    std::string why;
    std::unique_ptr<hi::Font> font = hi::Font::FromBytes(Text(data, size), &why);
    if (!font) return;
    // What the HUD asks of a font: metrics, advances, kerning and glyphs, plain and outlined.
    static const char32_t kText[] = U"AVAWaw0123 \u00c0\u00e9\u20ac\U0001f600";
    (void)font->LineHeight(24);
    // Stops at the terminating zero, and the test of the following character keeps the last one
    // from being paired with it. Every third glyph, from the first on, is asked for with an
    // outline of 2.
    for (std::size_t i = 0; kText[i]; ++i) {
        (void)font->HasGlyph(kText[i]);
        (void)font->Advance(kText[i], 24);
        if (kText[i + 1]) (void)font->Kerning(kText[i], kText[i + 1], 24);
        (void)font->Glyph(kText[i], 24, i % 3 == 0 ? 2 : 0);
    }
}

// The full decode runs even when the size check has refused the bytes, so the decoder has to cope
// without that check.
void Picture(const std::uint8_t* data, std::size_t size) {
    Quiet();
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string why;
    (void)PngSize(Text(data, size), w, h, why);
    (void)DecodePng(Text(data, size), w, h, rgba, why);
}

void Sound(const std::uint8_t* data, std::size_t size) {
    Quiet();
    WavSound sound;
    std::string why;
    (void)DecodeWav(Text(data, size), sound, why);
}

void Replay(const std::uint8_t* data, std::size_t size) {
    Quiet();
    ReplayPlayer player;
    std::string error;
    // Only an accepted recording goes further; it is then compared with a fixed summary of a game
    // state.
    if (!player.LoadText(Text(data, size), "fuzz.replay", error)) return;
    (void)player.FrameCount();
    (void)player.Differences("{\"scene\":\"MainScene\",\"gold\":100,\"frames\":3}");
}

}  // namespace hi::fuzz
