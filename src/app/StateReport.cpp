#include "app/StateReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "ads/SDKManager.h"
#include "app/HarvestBot.h"
#include "config/ScenePaths.h"
#include "economy/Balance.h"
#include "economy/BoosterManager.h"
#include "economy/DropObjBase.h"
#include "economy/buildings/BuildZone_Railway.h"
#include "economy/buildings/BuildingZone.h"
#include "economy/buildings/TrolleyManager.h"
#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CollectLogic.h"
#include "feedback/GameAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameWallTimes.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "save/ComfortSettings.h"
#include "save/UserData.h"
#include "ui/UIManager.h"
#include "ui/hud/AdCountdown.h"
#include "ui/hud/FirstRunGuide.h"
#include "ui/hud/MainWindow.h"
#include "ui/hud/StarReward.h"
#include "ui/hud/UIBoosterTime.h"
#include "ui/shop/FarmWindow.h"
#include "ui/shop/PetItem.h"
#include "ui/shop/SkinItem.h"
#include "ui/shop/SkinShopWindow.h"
#include "ui/widgets/PriceButton.h"
#include "ui/widgets/Toast.h"
#include "ui/windows/MapWindow.h"
#include "ui/windows/ShopItem.h"
#include "world/car/CarSkinLogic.h"
#include "world/car/PlayerLogic.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/field/LevelManager.h"
#include "world/field/TestCell.h"
#include "world/pets/PetManager.h"

namespace hi {
namespace {

// Writes a JSON object field by field; numbers that are not finite become null.
class JsonLine {
public:
    // Escapes what JSON forbids inside a string: quotes, backslashes and control characters. Other
    // bytes pass through unchanged, so UTF-8 text stays as it is.
    JsonLine& Str(const char* k, const std::string& v) {
        Key(k);
        out_ << '"';
        for (char c : v) {
            if (c == '"' || c == '\\')
                out_ << '\\' << c;
            else if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ << buf;
            } else
                out_ << c;
        }
        out_ << '"';
        return *this;
    }
    JsonLine& Num(const char* k, double v) {
        Key(k);
        Number(v);
        return *this;
    }
    JsonLine& Null(const char* k) {
        Key(k);
        out_ << "null";
        return *this;
    }
    JsonLine& Bool(const char* k, bool v) {
        Key(k);
        out_ << (v ? "true" : "false");
        return *this;
    }
    JsonLine& Vec(const char* k, double x, double y, double z) {
        Key(k);
        out_ << '[';
        Number(x);
        out_ << ',';
        Number(y);
        out_ << ',';
        Number(z);
        out_ << ']';
        return *this;
    }
    // Adds the closing brace to a copy of the text and leaves the stream as it was. At least one
    // field must have been written, because the opening brace comes from the first key.
    std::string Done() { return out_.str() + "}"; }

private:
    // The first key opens the object and later ones are set apart by a comma. Keys are written
    // without escaping, so they have to be plain literals, and a key used twice would appear
    // twice.
    void Key(const char* k) {
        out_ << (first_ ? "{" : ",") << '"' << k << "\":";
        first_ = false;
    }
    void Number(double v) {
        // JSON has no notation for infinity or NaN, and printing them would make the whole line
        // unreadable to a parser.
        if (!std::isfinite(v)) {
            out_ << "null";
            return;
        }
        char buf[32];
        // Six significant digits are kept: 1.0/60 becomes 0.0166667 and 1234567 becomes
        // 1.23457e+06, so whole numbers are exact only while they need no more than six digits.
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ << buf;
    }
    std::ostringstream out_;
    bool first_ = true;
};

// Wall-clock totals of the frame phases over the run, and the frames they cover.
struct FrameTotals {
    double phase[static_cast<int>(FramePhase::Count)] = {};
    double driver = 0;     // scenario steps and the autopilot
    double step = 0;       // the program's whole step
    double slowest = 0;    // the longest step
    double slowestAt = 0;  // frame number of it
    double frames = 0;
};
FrameTotals& Totals() {
    static FrameTotals totals;
    return totals;
}
FrameWallTimes& WallTimes() {
    static FrameWallTimes wall;
    return wall;
}

// Milliseconds per frame: the program's whole step, then every share of it: physics, the
// field's culling, the components' frame calls (updates without the culling, and late
// updates), the other engine phases, the scenario and autopilot, and the program's own rest
// (input injection and end of frame, and the engine between its phases). They add up.
void AddFrameTimes(JsonLine& j) {
    const FrameTotals& t = Totals();
    if (t.frames <= 0) return;
    auto ms = [&](double s) { return s * 1000.0 / t.frames; };
    double phases = 0;
    for (double p : t.phase) phases += p;
    const double cull = TestCell::CullSeconds();
    j.Num("ms_frame", ms(t.step))
        .Num("ms_physics", ms(t.phase[static_cast<int>(FramePhase::Physics)]))
        .Num("ms_cull", ms(cull))
        .Num("ms_components", ms(t.phase[static_cast<int>(FramePhase::Update)] - cull +
                                 t.phase[static_cast<int>(FramePhase::LateUpdate)]))
        .Num("ms_input", ms(t.phase[static_cast<int>(FramePhase::Input)]))
        .Num("ms_delayed", ms(t.phase[static_cast<int>(FramePhase::Delayed)]))
        .Num("ms_tweens", ms(t.phase[static_cast<int>(FramePhase::Tweens)]))
        .Num("ms_cleanup", ms(t.phase[static_cast<int>(FramePhase::Cleanup)]))
        .Num("ms_render", ms(t.phase[static_cast<int>(FramePhase::Render)]))
        .Num("ms_start", ms(t.phase[static_cast<int>(FramePhase::Start)]))
        .Num("ms_driver", ms(t.driver))
        .Num("ms_program", ms(std::max(0.0, t.step - phases - t.driver)))
        .Num("ms_frame_max", t.slowest * 1000.0)
        .Num("frame_max_at", t.slowestAt);
    // What the player waited for: each presented frame from its start to its present's return.
    const FrameWallTimes& wall = WallTimes();
    j.Num("ms_frame_wall_median", wall.Quantile(0.5) * 1000.0)
        .Num("ms_frame_wall_p99", wall.Quantile(0.99) * 1000.0)
        .Num("fps", wall.Fps())
        .Num("frames_over_16ms", static_cast<double>(wall.overBudget()));
    if (LevelManager* level = LevelManager::Instance())
        j.Num("island_load_ms", level->LastLoadMilliseconds());
}

// The island, the field's count, the car's load and the player's purse. Outside the main
// scene (loading, test scenes) the field and the car are null.
void AddHarvestState(JsonLine& j, const Engine& engine) {
    const bool main = engine.ActiveSceneName() == "MainScene";
    UserData* data = main ? &UserData::Instance() : nullptr;
    LevelManager* level = LevelManager::Instance();
    TestCell* field = level ? level->GetLevel() : nullptr;
    CollectLogic* load = CollectLogic::Instance();
    PlayerLogic* player = PlayerLogic::Instance();
    if (data) {
        const LevelInfo* info = data->GetLevelInfo(data->StageLevel());
        j.Num("island", data->StageLevel()).Num("progress", level ? level->GetProgress() : 0.0);
        j.Num("stars", info ? info->star : 0);
    } else {
        j.Null("island").Null("progress").Null("stars");
    }
    if (field)
        j.Num("plants", field->AllCount())
            .Num("cut", field->CurCount())
            .Num("standing", static_cast<double>(field->StandingCount()))
            .Num("plants_as_data", static_cast<double>(field->PlantsKeptAsData()))
            .Num("plants_to_place", static_cast<double>(field->PlantsToPlace()));
    else
        j.Null("plants").Null("cut").Null("standing").Null("plants_as_data").Null("plants_to_place");
    if (load)
        j.Num("load", static_cast<double>(load->GetAllCollectObjs().size()));
    else
        j.Null("load");
    // Drops out of their plants and not (yet) taken by the car: what the collector left behind.
    std::size_t loose = 0;
    for (const DropObjBase* drop : engine.FindObjectsOfType<DropObjBase>())
        if (!drop->isCollected) ++loose;
    j.Num("drops_loose", static_cast<double>(loose));
    if (data)
        j.Num("capacity", Balance::CarCapacity(data->Car_CapacityLevel()))
            .Num("gold", data->gold())
            .Num("gems", data->gem());
    else
        j.Null("capacity").Null("gold").Null("gems");
    if (player) {
        Vec3 p = player->GetPlayerPos();
        j.Vec("car", p.x, p.y, p.z);
    } else {
        j.Null("car");
    }
    if (main) {
        // Offer buttons shown and boosters running, by kind number in rising order ("2,3").
        std::string offers, running;
        for (int kind = 0; kind <= static_cast<int>(BoosterType::ExtraGem); ++kind) {
            const BoosterAbstract* b =
                BoosterManager::Instance()->GetBoosterByType(static_cast<BoosterType>(kind));
            if (!b) continue;
            auto append = [kind](std::string& list) {
                if (!list.empty()) list += ',';
                list += std::to_string(kind);
            };
            if (b->IsShowBtn()) append(offers);
            if (b->IsStartBooster()) append(running);
        }
        j.Str("booster_offers", offers).Str("boosters_running", running);
        j.Num("play_time", data->TotalGameTime());
        // Upgrade levels in the upgrade window's row order: blade count, blade spin, blade
        // size, car capacity, car speed, trolley capacity, trolley speed.
        std::string levels;
        for (const UpgradeRow& row : kUpgradeRows) {
            if (!levels.empty()) levels += ',';
            levels += std::to_string(UpgradeShop::Level(row.kind));
        }
        j.Str("upgrades", levels).Num("gold_spent", UpgradeShop::GoldSpent());
        j.Num("islands_starred", data->GetUnlockMaxLevel());
        // The map's loading overlay, shown for a second after a travel.
        j.Bool("map_loading", engine.Find(paths::mapLoading::Root) != nullptr);
    }
    if (PlayerMoveCtrl* move = PlayerMoveCtrl::Instance()) {
        j.Num("speed", move->GetMoveSpeed()).Num("harvest_speed", move->GetCurHarvestSpeed());
        j.Bool("harvesting", move->IsHarvesting());
    }
}

// What an open skin shop, farm or upgrade window shows: per entry the action on screen and its
// number ("Skin2=GemBtn:50,Skin3=LockedBtn:Reach level 6", "Row0=RVBtn:180,Row1=MaxNotice");
// the farm's page and, on the pet page, "level/cost/factor/next" or "max/factor".
void AddShopWindows(JsonLine& j, const Engine& engine) {
    auto shownChild = [](const std::initializer_list<const Ref<GameObject>*> objects) -> const GameObject* {
        for (const Ref<GameObject>* r : objects)
            if (const GameObject* go = r->Get(); go && go->activeSelf()) return go;
        return nullptr;
    };
    auto textOf = [](const Ref<Text>& t) { return t ? t->text() : std::string(); };
    // The prices on screen that look as the player cannot pay them (greyed), by path, and the toast.
    std::string short_;
    for (const PriceButton* price : engine.FindObjectsOfType<PriceButton>()) {
        if (!price->LooksDisabled()) continue;
        std::string path = price->gameObject()->name();
        for (Transform* t = price->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        short_ += (short_.empty() ? "" : ",") + path;
    }
    j.Str("prices_short", short_).Str("toast", Toast::Shown());
    if (const SkinShopWindow* shop = engine.FindObjectOfType<SkinShopWindow>()) {
        std::string offers;
        for (const Ref<GameObject>& entry : shop->Items()) {
            const GameObject* go = entry.Get();
            const SkinItem* item = go ? go->GetComponent<SkinItem>() : nullptr;
            if (!item || !go->activeSelf()) continue;
            const GameObject* shown = shownChild({&item->m_SelectedBtn, &item->m_UseBtn, &item->m_GemBtn,
                                                  &item->m_AdRVBtn, &item->m_LockedBtn});
            std::string what = shown ? shown->name() : std::string();
            if (shown == item->m_GemBtn.Get()) what += ":" + textOf(item->m_GemUnlockNum);
            if (shown == item->m_LockedBtn.Get() || shown == item->m_AdRVBtn.Get())
                what += ":" + textOf(item->m_UnlockLevel);
            offers += (offers.empty() ? "" : ",") + go->name() + "=" + what;
        }
        j.Str("skin_offers", offers);
    }
    if (const std::vector<ShopItem*> rows = engine.FindObjectsOfType<ShopItem>(); !rows.empty()) {
        std::string shown;
        for (const ShopItem* row : rows) {
            const GameObject* what = shownChild({&row->m_BuyBtn, &row->m_RVBtn, &row->m_MaxNotice});
            std::string entry = row->gameObject()->name() + "=" + (what ? what->name() : std::string());
            if (what && what != row->m_MaxNotice.Get()) entry += ":" + textOf(row->m_CostGoldText);
            shown += (shown.empty() ? "" : ",") + entry;
        }
        j.Str("upgrade_rows", shown);
    }
    if (const FarmWindow* farm = engine.FindObjectOfType<FarmWindow>()) {
        const GameObject* page = farm->m_PetRoot.Get();
        const bool petPage = page && page->activeSelf();
        j.Str("farm_page", petPage ? "pet" : "list");
        std::string items;
        for (const PetItem* item : engine.FindObjectsOfType<PetItem>()) {
            const GameObject* shown = shownChild({&item->m_GemUnlock, &item->m_RVUnlock, &item->m_UnlockBg});
            std::string what = shown ? shown->name() : std::string();
            if (shown == item->m_GemUnlock.Get()) what += ":" + textOf(item->m_CostNumText);
            items += (items.empty() ? "" : ",") + item->gameObject()->name() + "=" + what + "/" +
                     textOf(item->m_NumText);
        }
        j.Str("farm_items", items);
        if (petPage) {
            const GameObject* max = farm->m_UpgradeMaxObj.Get();
            if (max && max->activeSelf())
                j.Str("farm_pet", "max/" + textOf(farm->m_MaxNumText));
            else
                j.Str("farm_pet", std::to_string(farm->SelectIndex()) + ":" + textOf(farm->m_UpgradeCost) +
                                      "/" + textOf(farm->m_NumText1) + "/" + textOf(farm->m_NumText2));
        }
    }
}

// The gem economy in the world: the trolley's state and load, the pets shown (ids in the
// farm's order) and the car body shown (skin id).
void AddGemState(JsonLine& j, const Engine& engine) {
    if (TrolleyManager* trolley = TrolleyManager::Instance()) {
        // The first match wins, so the order matters: "closed" implies an unlocked trolley, and
        // "loading" means unlocked, open and standing still.
        const char* state = !trolley->IsUnlockTrolley() ? "unavailable"
                            : !trolley->IsOpenTrolley() ? "closed"
                            : trolley->IsMove()         ? "moving"
                                                        : "loading";
        j.Str("trolley", state).Num("trolley_trips", trolley->Trips());
        if (const BuildZone_Railway* zone = trolley->buildZone_Railway.Get())
            j.Num("trolley_taken", static_cast<double>(zone->SellObjs().size()))
                .Num("trolley_loaded", static_cast<double>(zone->LoadedObjs().size()));
        if (const GameObject* body = trolley->m_TrolleyBody.Get()) {
            // A local position, relative to the body's parent, so it cannot be compared directly
            // with a position in the world.
            const Vec3 p = body->transform()->localPosition();
            j.Vec("trolley_at", p.x, p.y, p.z);
        }
    }
    if (const PetManager* pets = engine.FindObjectOfType<PetManager>()) {
        std::string shown;
        // The id is the index in PetList, and empty or hidden entries still use up their number:
        // with the first and third shown the field is "0,2". Reordering the list would change the
        // ids.
        for (std::size_t i = 0; i < pets->PetList.size(); ++i)
            if (const GameObject* pet = pets->PetList[i].Get(); pet && pet->activeSelf())
                shown += (shown.empty() ? "" : ",") + std::to_string(i);
        j.Str("pets", shown);
    }
    AddShopWindows(j, engine);
    // Skin ids start at 1 while the index starts at 0, so index 0 is reported as skin 1. This is
    // the body on screen; "skin" below is the selection held in UserData, and comparing the two
    // shows whether the car follows it.
    if (const CarSkinLogic* skins = engine.FindObjectOfType<CarSkinLogic>())
        j.Num("car_skin", skins->ShownSkinIndex() + 1);
    if (engine.ActiveSceneName() == "MainScene") j.Num("skin", UserData::Instance().CurSelectSkinId());
}

// What the HUD shows: the windows open over it, the booster offer buttons and timers on
// screen (object names, comma-separated) and the star reward waiting for an answer.
void AddHudState(JsonLine& j) {
    UIManager* ui = UIManager::Instance();
    MainWindow* hud = ui ? ui->GetMainWindow() : nullptr;
    if (!hud) return;
    std::string windows;
    for (const std::string& name : ui->OpenWindowNames()) windows += (windows.empty() ? "" : ",") + name;
    auto list = [](std::initializer_list<const Ref<GameObject>*> objects) {
        std::string out;
        for (const Ref<GameObject>* r : objects)
            if (GameObject* go = r->Get(); go && go->activeInHierarchy())
                out += (out.empty() ? "" : ",") + go->name();
        return out;
    };
    auto timers = [](std::initializer_list<const Ref<GameObject>*> objects) {
        // "name=m:ss" for each timer on screen.
        std::string out;
        for (const Ref<GameObject>* r : objects) {
            GameObject* go = r->Get();
            if (!go || !go->activeInHierarchy()) continue;
            const UIBoosterTime* time = go->GetComponent<UIBoosterTime>();
            const Text* t = time ? time->m_TimeText.Get() : nullptr;
            out += (out.empty() ? "" : ",") + go->name() + "=" + (t ? t->text() : std::string());
        }
        return out;
    };
    // How far the island map is scrolled while it is open: 1 its top, 0 its bottom.
    if (GameObject* map = ui->Window(WindowId::Map); map && map->activeInHierarchy())
        if (const MapWindow* w = map->GetComponent<MapWindow>(); w && w->m_ScrollView)
            j.Num("map_scroll", w->m_ScrollView->verticalNormalizedPosition());
    j.Str("windows", windows)
        .Str("hud_offers",
             list({&hud->m_SellBoosterBtn, &hud->m_InfiniteCapacityBoosterBtn,
                   &hud->m_InfiniteDamageBoosterBtn, &hud->m_ExtraGoldBtn, &hud->m_ExtraGemBtn}))
        .Str("hud_timers", timers({&hud->m_SellBoosterTime, &hud->m_InfiniteCapacityBoosterTime,
                                   &hud->m_InfiniteDamageBoosterTime}))
        .Str("hud_notices", list({&hud->m_NextLevelUnlocked, &hud->m_UnlockBuildNotice}));
    StarReward* panel = hud->m_StarReward.Get();
    const bool pending = panel && panel->gameObject()->activeInHierarchy();
    j.Num("star_reward", pending ? panel->StarNum() : 0);
    auto textOf = [](const Ref<Text>& t) { return t ? t->text() : std::string(); };
    auto shown = [](const Ref<GameObject>& go) { return go && go->activeInHierarchy(); };
    // What the panel's video button says it pays: "1500 gold" or "15 gems".
    if (pending)
        j.Str("star_reward_video", textOf(panel->m_Gold2) + (shown(panel->m_VideoGemIcon)    ? " gems"
                                                             : shown(panel->m_VideoGoldIcon) ? " gold"
                                                                                             : ""));
    j.Str("hud_sell_offer", textOf(hud->m_SellBoosterText));
    j.Str("hud_gold", textOf(hud->m_GoldText)).Str("hud_gems", textOf(hud->m_GemText));
    j.Str("hud_load", textOf(hud->m_CapacityNum));
    j.Bool("hud_load_max", hud->IsLoadMaxShown());
    // Where the yard's pads are on screen against the HUD over the view, as shares of the
    // screen's height from its top: each active pad's edge nearest the camera, its lowest point
    // on screen ("SellZone=0.41,..."), the top of the load bar under them and the bottom of the
    // progress bar above them.
    const Vec2 screen = Input::ScreenSize();
    if (const Camera* cam = Camera::main(); cam && screen.y > 0) {
        std::string pads;
        for (const BuildingZone* zone : Engine::Get().FindObjectsOfType<BuildingZone>()) {
            const auto* box = zone->GetComponent<BoxCollider>();
            const float half = box ? box->size().z / 2 : 0;
            const Vec3 p = cam->WorldToScreenPoint(zone->transform()->position() - Vec3(0, 0, half), screen);
            char share[32];
            std::snprintf(share, sizeof share, "%.3f", p.y / screen.y);
            pads += (pads.empty() ? "" : ",") + zone->gameObject()->name() + "=" + share;
        }
        j.Str("pads_bottom_y", pads);
    }
    auto topOf = [&](const Component* c, bool bottom) {
        const auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
        if (!rt || screen.y <= 0) return std::nan("");
        const Rect r = rt->ScreenRect();
        return static_cast<double>((bottom ? r.max.y : r.min.y) / screen.y);
    };
    j.Num("hud_load_top", topOf(hud->m_SliderCapacity.Get(), false));
    j.Num("hud_progress_bottom", topOf(hud->m_SliderLevel.Get(), true));
    if (const AdCountdown* countdown = FindObjectOfType<AdCountdown>()) {
        const GameObject* pill = countdown->m_Pill.Get();
        j.Str("hud_ad",
              pill && pill->activeInHierarchy() && countdown->m_Text ? countdown->m_Text->text() : "");
    }
    if (const FirstRunGuide* guide = FindObjectOfType<FirstRunGuide>()) j.Str("hints", guide->ShownHints());
    j.Bool("vibration", UserData::Instance().IsVibrator());
    // The comfort settings turned on, by name ("floating_joystick,larger_text").
    std::string comfort;
    for (int i = 0; i < static_cast<int>(Comfort::Count); ++i)
        if (ComfortSettings::Instance().IsOn(static_cast<Comfort>(i)))
            comfort +=
                (comfort.empty() ? "" : ",") + std::string(ComfortSettings::NameOf(static_cast<Comfort>(i)));
    j.Str("comfort", comfort);
    // Where the HUD's corners and offers are laid out (window pixels, whether shown or not), and
    // the frame rate the window is held to: what the comfort settings change.
    std::string layout;
    for (const char* name : {"GoldPill", "SellBoosterBtn", "ExtraGoldBtn", "LevelSlider", "CapacityBar"}) {
        Transform* t = hud->transform()->Find(name);
        const RectTransform* r = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!r) continue;
        const Rect rect = r->ScreenRect();
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s=%.0f,%.0f,%.0f,%.0f", name, rect.min.x, rect.min.y, rect.max.x,
                      rect.max.y);
        layout += (layout.empty() ? "" : ";") + std::string(buf);
    }
    j.Str("hud_layout", layout).Num("frame_cap", Application::targetFrameRate());
}

// The start-up gate and the advertising state.
void AddAdsState(JsonLine& j, const Engine& engine) {
    SDKManager* sdk = SDKManager::Instance();
    // A missing SDKManager counts as not ready, so "startup" and "sdk_ready" are written in any
    // case.
    const bool ready = sdk && sdk->GetVelmoraReady();
    // Readiness is tested first, so the Loading scene also reports "done" once the SDK is ready;
    // the scene only chooses between the two waiting texts.
    j.Str("startup", ready                                   ? "done"
                     : engine.ActiveSceneName() == "Loading" ? "waiting for the publisher SDK"
                                                             : "publisher SDK not ready");
    j.Bool("sdk_ready", ready);
    // The manager's values become null when it is missing, while the mediation fields further down
    // are left out when their module is not there.
    if (sdk) {
        j.Bool("rewarded_ready", sdk->GetRewardedVideoReady());
        j.Num("interstitial_counter", sdk->GetInterstitialVideoAdCounter());
        j.Bool("idle", sdk->isUnTouchScreen);
    } else {
        j.Null("rewarded_ready").Null("interstitial_counter").Null("idle");
    }
    if (const auto* ads = engine.GetModule<AdMediationSdk>()) {
        j.Bool("ad_showing", ads->IsShowing());
        j.Bool("banner", ads->IsBannerShown());
        j.Num("ad_loads", ads->stats().loads);
        j.Num("ad_load_failures", ads->stats().loadFailures);
    }
}

// The sound switches and what the mixer played ("Burst:3,Cut:4" by name).
void AddAudioState(JsonLine& j, const Engine& engine) {
    const auto* mixer = engine.GetModule<AudioMixer>();
    // Without a mixer the sound and music switches are left out as well, though they come from
    // GameAudio.
    if (!mixer) return;
    const GameAudio& audio = GameAudio::Instance();
    j.Bool("sound_on", audio.SoundOn()).Bool("music_on", audio.MusicOn());
    const MusicState music = mixer->musicState();
    j.Str("music", music == MusicState::Playing  ? "playing"
                   : music == MusicState::Paused ? "paused"
                                                 : "stopped");
    const AudioReport& r = mixer->report();
    std::string byName;
    // Builds "name:count" pairs, in the order in which the report's container gives them.
    for (const auto& [name, count] : r.playedByName)
        byName += (byName.empty() ? "" : ",") + name + ":" + std::to_string(count);
    j.Str("audio_device", r.device).Num("sounds_played", static_cast<double>(r.played)).Str("sounds", byName);
    j.Num("sounds_rate_limited", static_cast<double>(r.rateLimited));
}

}  // namespace

void RecordFrameTimes(const Engine& engine, double driverSeconds, double stepSeconds) {
    FrameTotals& t = Totals();
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
        t.phase[p] += engine.PhaseSeconds(static_cast<FramePhase>(p));
    t.driver += driverSeconds;
    t.step += stepSeconds;
    t.frames += 1;
    if (stepSeconds > t.slowest) {
        t.slowest = stepSeconds;
        t.slowestAt = t.frames;
    }
}

void RecordPresentedFrame(double startSeconds, double presentedSeconds) {
    WallTimes().Add(startSeconds, presentedSeconds);
}

std::string BuildStateLine(const Engine& engine, double realSeconds, const HarvestBot* bot) {
    JsonLine j;
    j.Str("scene", engine.ActiveSceneName())
        .Num("frames", static_cast<double>(engine.frameCount()))
        .Num("seconds", realSeconds)
        .Num("game_seconds", engine.gameTime())
        .Num("time_scale", engine.timeScale());
    AddHarvestState(j, engine);
    AddHudState(j);
    AddGemState(j, engine);
    j.Num("objects", static_cast<double>(engine.ObjectCount()));
    AddFrameTimes(j);
    // How the window draws (headless: as it ships).
    if (const auto* renderer = engine.GetModule<Renderer>())
        j.Num("render_scale", renderer->quality().scale).Bool("render_shadows", renderer->quality().shadows);
    AddAdsState(j, engine);
    AddAudioState(j, engine);
    if (bot)
        j.Str("bot", bot->Goal())
            .Num("bot_upgrade_clicks", bot->UpgradeClicks())
            .Num("bot_travels", bot->Travels())
            .Num("bot_purchases", bot->Purchases())
            .Num("bot_trolley_opens", bot->TrolleyOpens());
    return j.Done();
}

}  // namespace hi
