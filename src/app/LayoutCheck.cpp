/*
 * Lays out the HUD and the windows and compares the rectangles they take on screen. Run reloads
 * the scene for each safe-area inset and goes through sizes, text scales and handedness.
 * CheckSetting keeps the combination in setting_, puts the interface into one state after another
 * and hands the tree to CheckTree, which reports through Fault. A layout fault is counted in
 * faults_ and printed but does not stop the run; a failed frame, reload or window opening returns
 * false up the chain and ends it with -1. After a change to the tree, layout() must run before
 * CheckTree, or old rectangles are measured.
 */
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "config/ScenePaths.h"
#include "economy/Rewards.h"
#include "events/BuildType.h"
#include "events/EventManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "save/ComfortSettings.h"
#include "ui/UIManager.h"
#include "ui/WindowId.h"
#include "ui/hud/StarReward.h"
#include "ui/widgets/Toast.h"
#include "world/car/PlayerLogic.h"

namespace hi {
namespace {

// The check presses with a pointer of its own, as scenario clicks do.
constexpr int kCheckPointer = 9;

constexpr const char* Name(WindowId id) {
    return RowOf(id).name;
}
constexpr float kSlack = 1;  // pixels of rounding
// Half the car's size (world units; y: half its height), round its position on the ground.
constexpr Vec3 kCarHalf{1.1f, 0.7f, 1.5f};
// The notch settings the check lays out with (canvas units), and the text scales.
constexpr float kSafeAreas[] = {0, 44};
// CheckSetting turns a scale above 1 into the LargerText switch. The figure 1.25 itself is not
// passed on to the game there; it is what the fault lines print as text_scale.
constexpr float kTextScales[] = {1, 1.25f};

// The HUD's counters: what a player reads at a glance, which no button and no other counter
// may cover.
// may cover. The island's label reads with its progress bar, as one.
const std::vector<std::vector<const char*>> kCounters = {
    {"GoldPill"},    {"GemPill"},         {"LevelSlider", "IslandText"}, {"CapacityBar"},
    {"AdCountdown"}, {"SellBoosterTime"}, {"InfiniteCapacityTime"},      {"InfiniteDamageTime"}};
// Shown together for the "offers" state. The timed ones listed below are among them and make way
// for their timers in the "boosters" state, while ExtraGoldBtn and ExtraGemBtn stay up in both.
constexpr const char* kOffers[] = {"SellBoosterBtn", "InfiniteCapacityBtn", "InfiniteDamageBtn",
                                   "ExtraGoldBtn", "ExtraGemBtn"};
constexpr const char* kTimers[] = {"SellBoosterTime", "InfiniteCapacityTime", "InfiniteDamageTime"};
constexpr const char* kTimedOffers[] = {"SellBoosterBtn", "InfiniteCapacityBtn", "InfiniteDamageBtn"};

// The slack loosens the test: with an outer edge at 540, an inner edge at 541 still counts as
// inside and 541.5 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Here the slack works the other way, so that neighbours that touch are not reported: a span 0 to
// 100 and one starting at 99 do not overlap (99 < 99 fails), but one starting at 98 does.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

bool Empty(const Rect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

// An empty rectangle is the neutral element, so a loop can start from Rect{} and grow it without
// pulling the origin into the result. It also means that a point of zero width or height adds
// nothing.
Rect Union(const Rect& a, const Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// Walks from the element to its root, putting each parent's name in front: C under B under A gives
// "A/B/C". Fault lines carry this path, and CheckTree compares it with the full paths of the
// capacity bar and the joystick.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// An object counts as below itself, since the walk starts at its own transform. CheckTree relies
// on this to leave out the star panel's own graphic along with its children.
bool IsBelow(const GameObject* go, const GameObject* ancestor) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped, so a line break in a text cannot split the
        // JSON line. The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative
        // where char is signed and being dropped too.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// Rounds to two decimals, then %g leaves off trailing zeros: 1.25 prints as 1.25, 44 as 44, and
// 10.004 as 10.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
    return buf;
}

// A null parent or an unknown path gives null, and SetShown and SetText then do nothing. A renamed
// element therefore drops out of a state silently instead of ending the check.
GameObject* Child(GameObject* parent, const std::string& path) {
    Transform* found = parent ? parent->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

void SetShown(GameObject* parent, const std::string& path, bool shown) {
    if (GameObject* go = Child(parent, path)) go->SetActive(shown);
}

void SetText(GameObject* parent, const std::string& path, const std::string& text) {
    if (GameObject* go = Child(parent, path))
        if (Text* t = go->GetComponent<Text>()) t->SetText(text);
}

}  // namespace

// Sizes are appended to `out` as they are read, so after a failure it still holds the ones before
// the bad item. "540x960,,960x540" fails on its empty middle item.
bool ParseLayoutSizes(const std::string& list, std::vector<Vec2>& out, std::string& error) {
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto x = item.find('x');
        auto side = [](const std::string& s, long& v) {
            // At most five digits, so strtol cannot overflow; the range test then narrows it to 64
            // to 8192. Demanding digits alone also refuses a sign, a space or a second 'x':
            // "540x960x2" leaves "960x2" as its height.
            if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
                return false;
            v = std::strtol(s.c_str(), nullptr, 10);
            return v >= 64 && v <= 8192;
        };
        long w = 0, h = 0;
        if (x == std::string::npos || !side(item.substr(0, x), w) || !side(item.substr(x + 1), h))
            return error =
                       "--layout-check: expected WIDTHxHEIGHT[,WIDTHxHEIGHT...], each side 64 to 8192 "
                       "(e.g. 540x960,960x540), got '" +
                       item + "'",
                   false;
        out.push_back({static_cast<float>(w), static_cast<float>(h)});
    }
    if (out.empty()) return error = "--layout-check: expected at least one size WIDTHxHEIGHT", false;
    return true;
}

// The engine is held by reference and has to outlive the check. Both callbacks are called without
// a test for being empty, so they must be set.
LayoutCheck::LayoutCheck(Engine& engine, std::function<bool()> step, std::function<bool(float)> reload)
    : engine_(engine), step_(std::move(step)), reload_(std::move(reload)) {}

bool LayoutCheck::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!step_()) return false;
    return true;
}

// The rectangle is read once, before the press, so the element has to be laid out already. Press
// and release lie a frame apart so that the game sees both, and two more frames let the result of
// the click come through before the caller measures.
bool LayoutCheck::Tap(const std::string& path) {
    std::optional<Rect> r = engine_.GetModule<UIModule>()->ScreenRectOf(path);
    if (!r) {
        std::fprintf(stderr, "harvester: --layout-check: no active element at %s to press\n", path.c_str());
        return false;
    }
    Input::InjectPointer(kCheckPointer, r->center(), true);
    if (!Frames(1)) return false;
    Input::InjectPointer(kCheckPointer, r->center(), false);
    return Frames(2);
}

int LayoutCheck::Run(const std::vector<Vec2>& sizes) {
    faults_ = 0;
    ComfortSettings& comfort = ComfortSettings::Instance();
    // Windows take their full size at once, so every layout is checked as it comes to rest.
    comfort.Set(Comfort::ReducedMotion, true);
    // The inset is handed over through a reload, so it forms the outer loop; the other settings
    // change in the running scene. Two sizes make 2 insets x 2 sizes x 2 scales x 2 hands = 16
    // calls of CheckSetting. On -1, the faults found up to then have already been printed.
    for (float inset : kSafeAreas) {
        if (!reload_(inset)) return -1;
        for (Vec2 size : sizes)
            for (float textScale : kTextScales)
                for (bool left : {false, true})
                    if (!CheckSetting({size, textScale, left, inset})) return -1;
    }
    return faults_;
}

bool LayoutCheck::CheckSetting(const Setting& s) {
    // Kept first, because CheckTree takes the safe area from it and Fault prints it with each
    // line.
    setting_ = s;
    ComfortSettings& comfort = ComfortSettings::Instance();
    Input::SetScreenSize(s.size);
    comfort.Set(Comfort::LargerText, s.textScale > 1);
    comfort.Set(Comfort::LeftHanded, s.leftHanded);
    UIManager* manager = UIManager::Instance();
    GameObject* canvas = engine_.Find(paths::Canvas);
    GameObject* hud = canvas ? Child(canvas, "MainWindow") : nullptr;
    if (!manager || !hud) {
        std::fprintf(stderr, "harvester: --layout-check: the main scene's HUD is not loaded\n");
        return false;
    }
    auto closeAll = [&] {
        // Rows of the window table without a path are passed over. MapLoading and the star panel
        // are hidden by name in addition, so that nothing left from one state covers the next.
        for (const WindowRow& row : kWindows)
            if (row.path) SetShown(canvas, row.name, false);
        SetShown(canvas, "MapLoading", false);
        SetShown(hud, "StarReward", false);
    };
    closeAll();
    // Gives the game two frames to take up the new screen size and comfort settings before the
    // texts below are written.
    if (!Frames(2)) return false;

    // The HUD's busiest texts: the longest numbers a long game reaches.
    auto fill = [&] {
        SetText(hud, "GoldPill/GoldText", "12345678");
        SetText(hud, "GemPill/GemText", "99999");
        SetText(hud, "IslandText", "Island 32");
        SetText(hud, "CapacityBar/CapacityNum", "888/999");
        SetText(hud, "ExtraGoldBtn/Caption", "+" + std::to_string(Rewards::ExtraGold(32)));
        SetText(hud, "UnlockBuildNotice/Text", "Factory Building Unlocked");
        for (const char* t : kTimers) SetText(hud, std::string(t) + "/Timer/Time", "9:59");
        SetShown(hud, "GemPill", true);
        SetShown(hud, "AdCountdown/Pill", true);
        SetShown(hud, "NextLevelUnlocked", true);
        SetShown(hud, "UnlockBuildNotice", true);
    };
    // Lays out without running a frame. From fill() to the toast no frame is stepped, so game code
    // run per frame gets no chance to replace the texts and visibility forced here.
    auto layout = [&] { engine_.GetModule<UIModule>()->Layout(); };

    // Offers shown: every offer button with its caption, the notices and the full load.
    fill();
    for (const char* o : kOffers) SetShown(hud, o, true);
    for (const char* t : kTimers) SetShown(hud, t, false);
    SetShown(hud, "CapacityBar/MaxState", true);
    layout();
    CheckTree(hud, true, "offers");
    // Boosters running: each timer in its offer's place, the currency offers beside them.
    for (const char* o : kTimedOffers) SetShown(hud, o, false);
    for (const char* t : kTimers) SetShown(hud, t, true);
    layout();
    CheckTree(hud, true, "boosters");
    // The star reward panel over the HUD, for the second star (gold) and the third (gems).
    for (int star : {2, 3}) {
        GameObject* panel = Child(hud, "StarReward");
        // Without the panel or its component this state is left out, and the check goes on. Init
        // comes before the panel is shown, so that it is measured with the content for that star.
        // The state is named after it, as in "star_reward_2".
        if (StarReward* reward = panel ? panel->GetComponent<StarReward>() : nullptr) {
            reward->Init(star);
            panel->SetActive(true);
            layout();
            CheckTree(panel, false, "star_reward_" + std::to_string(star));
            panel->SetActive(false);
        }
    }

    // The toast of a press that cannot be paid for, over everything.
    if (GameObject* toast = Child(canvas, "Toast")) {
        Toast::Show("Not enough gems");
        layout();
        CheckTree(toast, false, "toast");
    }

    // Each window, in each of its tabs and pages.
    struct Opened {
        const char* window;
        std::function<void()> open;
        std::string state;
    };
    const Opened opened[] = {
        {Name(WindowId::Setting), [manager] { manager->ShowSettingUI(); }, "open"},
        {Name(WindowId::WelcomeBack), [manager] { manager->ShowWelcomeBackUI(); }, "open"},
        {Name(WindowId::Unlock), [manager] { manager->ShowUnlockUI(BuildType::Shop); }, "shop"},
        {Name(WindowId::Unlock), [manager] { manager->ShowUnlockUI(BuildType::Farm); }, "farm"},
        {Name(WindowId::Unlock), [manager] { manager->ShowUnlockUI(BuildType::Factory); }, "factory"},
        {Name(WindowId::Unlock), [manager] { manager->ShowUnlockUI(BuildType::Railway); }, "railway"},
        {Name(WindowId::Download), [manager] { manager->ShowDownloadUI(); }, "open"},
        {Name(WindowId::Upgrade), [manager] { manager->ShowUpgradeUI(); }, "open"},
        {Name(WindowId::Map), [manager] { manager->ShowMapUI(); }, "open"},
        {"MapLoading", [canvas] { SetShown(canvas, "MapLoading", true); }, "open"},
        {Name(WindowId::OpenRailway), [manager] { manager->ShowRailwayUI(); }, "open"},
        {Name(WindowId::Farm), [manager] { manager->ShowFarmUI(); }, "list"},
        {Name(WindowId::SkinShop), [manager] { manager->ShowSkinShopUI(); }, "open"},
    };
    for (const Opened& o : opened) {
        closeAll();
        o.open();
        // Opening goes through the game's own code, so it gets two frames to finish. A window that
        // is still not active ends the whole check: measuring a hidden tree would pass for a good
        // result.
        if (!Frames(2)) return false;
        GameObject* w = Child(canvas, o.window);
        if (!w || !w->activeInHierarchy()) {
            std::fprintf(stderr, "harvester: --layout-check: %s did not open\n", o.window);
            return false;
        }
        layout();
        CheckTree(w, false, o.state);
        const std::string base = std::string(paths::Canvas) + "/" + o.window + "/Panel/";
        // Compared as std::string, since comparing two const char* would compare addresses, not
        // names.
        if (std::string(o.window) == Name(WindowId::Upgrade)) {
            for (const char* tab : {"Saw", "Truck", "Trolley"}) {
                if (!Tap(base + tab + "Btn")) return false;
                layout();
                CheckTree(w, false, std::string("tab_") + tab);
            }
            // The trolley's page both ways: closed on this island, and open as from island 2.
            GameObject* page = Child(w, "Panel/Pages/Content/TrolleyPage");
            GameObject* unlocked = page ? Child(page, "Unlocked") : nullptr;
            GameObject* locked = page ? Child(page, "Locked") : nullptr;
            if (unlocked && locked) {
                const bool was = unlocked->activeSelf();
                unlocked->SetActive(!was);
                locked->SetActive(was);
                layout();
                CheckTree(w, false, was ? "tab_Trolley_locked" : "tab_Trolley_open");
            }
        } else if (std::string(o.window) == Name(WindowId::Farm)) {
            // The list's own press (the fresh save's short of gems), then a pet's page as an
            // owner's tap opens it, toast and all.
            if (!Tap(base + "ListRoot/Items/PetItem0")) return false;
            layout();
            CheckTree(w, false, "list_refused");
            // Sends the event directly, as the press on the list item above was refused and does
            // not lead to the pet's page. The page must be active a frame later, or the check
            // ends.
            EventManager::Instance().Broadcast(EventDefine::UI_ClickPet, {0});
            if (!Frames(1)) return false;
            GameObject* page = Child(w, "Panel/PetRoot");
            if (!page || !page->activeInHierarchy()) {
                std::fprintf(stderr, "harvester: --layout-check: the farm's pet page did not open\n");
                return false;
            }
            layout();
            CheckTree(w, false, "pet");
        }
    }
    closeAll();
    return Frames(1);
}

// Adds to the count that Run returns and prints one JSON object. A fault at 540x960 with larger
// text reads "size":"540x960","text_scale":1.25. `r` may be null, in which case "rect" is left
// out; otherwise it holds min x, min y, max x, max y in screen pixels. The closing brace is
// printed last because of that optional part.
void LayoutCheck::Fault(const std::string& path, const std::string& state, const std::string& what,
                        const Rect* r) {
    ++faults_;
    std::string line = "{\"element\":" + Quoted(path) + ",\"state\":" + Quoted(state) + ",\"size\":\"" +
                       std::to_string(static_cast<int>(setting_.size.x)) + "x" +
                       std::to_string(static_cast<int>(setting_.size.y)) +
                       "\",\"text_scale\":" + Number(setting_.textScale) +
                       ",\"left_handed\":" + (setting_.leftHanded ? "true" : "false") +
                       ",\"safe_area\":" + Number(setting_.safeArea) + ",\"fault\":" + Quoted(what);
    if (r)
        line += ",\"rect\":[" + Number(r->min.x) + "," + Number(r->min.y) + "," + Number(r->max.x) + "," +
                Number(r->max.y) + "]";
    std::printf("%s}\n", line.c_str());
}

void LayoutCheck::CheckTree(GameObject* root, bool hud, const std::string& state) {
    const Vec2 screenSize = Input::ScreenSize();
    const Rect screen{{0, 0}, screenSize};
    RectTransform* rootRect = root->GetComponent<RectTransform>();
    const Canvas* canvas = rootRect ? rootRect->canvas() : nullptr;
    const float ppu = canvas ? canvas->scaleFactor() : 1;
    // The inset is in canvas units and the rectangles are in pixels: 44 units at a scale factor of
    // 0.5 make a band of 22 pixels. Without a canvas the factor is 1.
    const float band = setting_.safeArea * ppu;
    std::optional<Rect> banner;
    if (GameObject* strip = engine_.Find("AdBanner/Strip"); strip && strip->activeInHierarchy())
        if (auto* r = strip->GetComponent<RectTransform>()) banner = r->ScreenRect();
    // The star panel is meant to lie over the HUD and is checked as a root of its own, so the
    // HUD's pass skips it; otherwise its elements would be reported as overlapping the counters
    // beneath.
    GameObject* starPanel = hud ? Child(root, "StarReward") : nullptr;

    // Elements in a scroll view are clipped by its viewport: only those that show are checked,
    // and only for the fit of their text.
    std::vector<ScrollRect*> scrolls = root->GetComponentsInChildren<ScrollRect>();
    // Returns nothing for an element outside scrolled content, which then gets the full set of
    // position tests. Parts of a scroll view that are not below its content, such as a frame
    // around it, count as outside. With nested scroll views the first match in the list decides.
    auto clipOf = [&](const GameObject* go) -> std::optional<Rect> {
        for (ScrollRect* s : scrolls) {
            RectTransform* content = s->content();
            if (content && IsBelow(go, content->gameObject())) {
                RectTransform* view = s->viewport();
                return view ? view->ScreenRect() : Rect{};
            }
        }
        return std::nullopt;
    };

    for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
        GameObject* go = g->gameObject();
        if (starPanel && IsBelow(go, starPanel)) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        const std::string path = PathOf(go);
        const std::optional<Rect> clip = clipOf(go);
        if (clip && !Overlap(r, *clip)) continue;
        auto* text = dynamic_cast<Text*>(g);
        // An empty text draws nothing, so where its box lies does not matter.
        if (text && text->text().empty()) continue;
        if (!clip) {
            // A window's backdrop dims the whole screen, the banner and the notch included.
            const bool backdrop = !hud && go == root;
            if (!Inside(r, screen)) Fault(path, state, "leaves the screen", &r);
            if (!backdrop && banner && Overlap(r, *banner)) Fault(path, state, "under the banner", &r);
            // Tests the top and bottom edges. With a height of 960 and a band of 22, an element is
            // reported when it starts below 21 or ends above 939, the slack included.
            if (!backdrop && band > 0 && (r.min.y < band - kSlack || r.max.y > screenSize.y - band + kSlack))
                Fault(path, state, "under the safe area", &r);
        }
        if (text) {
            // As it is drawn: at the pixels per unit of its canvas and every parent's scale.
            const float drawn = go->transform()->lossyScale().x;
            const TextLayoutResult laid = text->Layout(drawn);
            const Vec2 box = rt->size() * drawn;
            float widest = 0;
            for (float w : laid.lineWidths) widest = std::max(widest, w);
            // At most one fault per text, the cut word first: once a word is broken its lines can
            // fit the width, and the width test alone would miss it.
            if (laid.brokeWord)
                Fault(path, state, "text \"" + text->text() + "\" cuts a word to fit its box", &r);
            else if (widest > box.x + kSlack)
                Fault(path, state, "text \"" + text->text() + "\" is wider than its box", &r);
            else if (laid.height > box.y + kSlack)
                Fault(path, state, "text \"" + text->text() + "\" is taller than its box", &r);
        }
    }

    // What a finger presses and what the eye reads keep apart.
    struct Piece {
        GameObject* go;
        Rect rect;
        bool counter;
        bool buttonsOnly = false;  // kept apart from buttons only
    };
    std::vector<Piece> pieces;
    for (Button* b : root->GetComponentsInChildren<Button>()) {
        GameObject* go = b->gameObject();
        if (starPanel && IsBelow(go, starPanel)) continue;
        const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
        if (std::optional<Rect> clip = clipOf(go); clip && !Overlap(r, *clip)) continue;
        pieces.push_back({go, r, false});
    }
    if (hud) {
        for (const std::vector<const char*>& names : kCounters) {
            // The names of one group merge into a single piece, so LevelSlider and IslandText are
            // never reported against each other. The first active one lends its object and path to
            // the piece; hidden counters, such as the timers in the "offers" state, are left out.
            Rect area{};
            GameObject* first = nullptr;
            for (const char* name : names) {
                GameObject* go = Child(root, name);
                if (!go || !go->activeInHierarchy()) continue;
                if (!first) first = go;
                for (Graphic* g : go->GetComponentsInChildren<Graphic>())
                    if (auto* rt = g->GetComponent<RectTransform>()) area = Union(area, rt->ScreenRect());
            }
            if (first && !Empty(area)) pieces.push_back({first, area, true});
        }
        // The joystick's resting base: a thumb on it must not press an offer.
        if (GameObject* base = engine_.Find(paths::joystick::Background); base && base->activeInHierarchy())
            if (auto* rt = base->GetComponent<RectTransform>())
                pieces.push_back({base, rt->ScreenRect(), true, true});
    }
    // The car, where the camera shows it: the load bar and the resting joystick keep off it.
    if (hud)
        if (const PlayerLogic* car = PlayerLogic::Instance(); car && Camera::main()) {
            const Vec3 at = car->GetPlayerPos();
            // The box's eight corners are projected and their bounding rectangle is taken: x from
            // -1.1 to 1.1, y from 0 to 1.4 and z from -1.5 to 1.5 around the car's position.
            Rect seen{};
            for (float dx : {-kCarHalf.x, kCarHalf.x})
                for (float dy : {0.0f, kCarHalf.y * 2})
                    for (float dz : {-kCarHalf.z, kCarHalf.z}) {
                        const Vec3 p = Camera::main()->WorldToScreenPoint(at + Vec3{dx, dy, dz}, screenSize);
                        // A projected corner gets a hundredth of a pixel in size, because Union
                        // ignores a rectangle without area and the corner would be lost.
                        const Rect point{{p.x, p.y}, {p.x + 0.01f, p.y + 0.01f}};
                        seen = Union(seen, point);
                    }
            for (const char* name : {paths::hud::CapacityBar, paths::joystick::Background}) {
                // Looks the element up among the pieces by its full path. If it is hidden it is
                // not there, and nothing is reported for it.
                const Piece* over = nullptr;
                for (const Piece& p : pieces)
                    if (PathOf(p.go) == name) over = &p;
                if (over && Overlap(over->rect, seen)) Fault(name, state, "covers the car", &seen);
            }
        }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            // A button inside another button or inside a counter overlaps it by design.
            if (IsBelow(a.go, b.go) || IsBelow(b.go, a.go)) continue;
            if (!Overlap(a.rect, b.rect)) continue;
            // The joystick's base is marked as a counter kept apart from buttons, so its overlap
            // with a real counter passes, while one with an offer button is reported.
            if ((a.buttonsOnly && b.counter) || (b.buttonsOnly && a.counter)) continue;
            auto kind = [](const Piece& p) { return p.counter ? "counter " : "button "; };
            // Starting j after i means that a pair is reported once, under a's path and with a's
            // rectangle; b appears by kind and path in the text of the fault.
            Fault(PathOf(a.go), state,
                  std::string("the ") + kind(a) + "overlaps the " + kind(b) + PathOf(b.go), &a.rect);
        }
}

}  // namespace hi
