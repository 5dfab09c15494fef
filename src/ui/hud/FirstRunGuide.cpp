#include "ui/hud/FirstRunGuide.h"

#include <algorithm>
#include <cmath>

#include "economy/buildings/UpgradeShop.h"
#include "economy/cargo/CollectLogic.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/UserData.h"
#include "world/car/PlayerLogic.h"
#include "world/car/PlayerMoveCtrl.h"
#include "world/input/Joystick.h"

namespace hi {
namespace {

const ComponentRegistration<FirstRunGuide> kRegistration("FirstRunGuide");

// One drag shown by the hand, in seconds: it lands, pushes up, holds, lifts.
constexpr float kHandCycle = 1.8f;
constexpr float kHandPush = 150;  // canvas units
// The screen arrow keeps this far (canvas units) from the screen's sides, and clear of the
// HUD's top row and of the banner along the bottom.
constexpr float kEdgeMargin = 120;
constexpr float kTopMargin = 260;
constexpr float kBottomMargin = 330;
// Closer than this (metres) to its building, the ground arrow has nothing left to show.
constexpr float kArrived = 4.5f;
constexpr int kSalesGuided = 2;

void SetShown(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

int UpgradeLevels() {
    int sum = 0;
    for (const UpgradeRow& row : kUpgradeRows) sum += UpgradeShop::Level(row.kind);
    return sum;
}
constexpr int kFirstLevels = static_cast<int>(kUpgradeRows.size());  // every upgrade at level 1

PrefsStore* Store() {
    return PrefsStore::Shared();
}

}  // namespace

void FirstRunGuide::Reflect(FieldVisitor& v) {
    v.Field("m_HandHint", m_HandHint);
    v.Field("m_Hand", m_Hand);
    v.Field("m_PointerHint", m_PointerHint);
    v.Field("m_Arrow", m_Arrow);
    v.Field("m_ArrowText", m_ArrowText);
    v.Field("m_SellTarget", m_SellTarget);
    v.Field("m_UpgradeTarget", m_UpgradeTarget);
}

void FirstRunGuide::Start() {
    if (PrefsStore* store = Store()) {
        driveDone = store->ReadInt(kDriveDoneKey, 0) == 1;
        sales = std::max(0, store->ReadInt(kSalesKey, 0));
        upgradeDone = store->ReadInt(kUpgradeDoneKey, 0) == 1;
    }
    seenSellTimes = UserData::Instance().SellTimes();

    // The ground arrow: a flat gold shaft and head lying beside the car, turned to the target.
    GameObject* arrow = Engine::Get().CreateGameObject("GuideGroundArrow");
    auto part = [arrow](const char* name, const char* mesh, Vec3 pos, Vec3 euler, Vec3 scale) {
        GameObject* p = Engine::Get().CreateGameObject(name, arrow->transform());
        p->transform()->SetLocalPosition(pos);
        p->transform()->SetLocalEulerAngles(euler);
        p->transform()->SetLocalScale(scale);
        MeshRenderer* r = p->AddComponent<MeshRenderer>();
        r->SetMeshName(mesh);
        r->SetMaterialName("GuideArrow");
        r->SetCastShadows(false);
    };
    part("Shaft", "box", {0, 0, 0.8f}, {0, 0, 0}, {0.6f, 0.08f, 1.6f});
    part("Head", "cone", {0, 0, 2.1f}, {90, 0, 0}, {1.5f, 1.1f, 0.16f});
    arrow->SetActive(false);
    groundArrow = Ref<GameObject>(arrow);
}

void FirstRunGuide::OnDisable() {
    HideGroundArrow();
}

void FirstRunGuide::NoteProgress() {
    PrefsStore* store = Store();
    if (!driveDone)
        if (PlayerMoveCtrl* move = PlayerMoveCtrl::Instance(); move && move->IsMoving()) {
            driveDone = true;
            if (store) store->SetInt(kDriveDoneKey, 1);
        }
    // A sale is an unload that took drops: the car also crosses the sell pad empty-handed on
    // its way to another building, and that teaches the player nothing.
    const int sellTimes = UserData::Instance().SellTimes();
    if (sellTimes > seenSellTimes && loadBefore > 0) {
        ++sales;
        if (store) store->SetInt(kSalesKey, sales);
    }
    seenSellTimes = sellTimes;
    CollectLogic* load = CollectLogic::Instance();
    loadBefore = load ? static_cast<int>(load->GetAllCollectObjs().size()) : 0;
    if (!upgradeDone && UpgradeLevels() > kFirstLevels) {
        upgradeDone = true;
        if (store) store->SetInt(kUpgradeDoneKey, 1);
    }
}

void FirstRunGuide::Update() {
    NoteProgress();
    SetShown(m_HandHint.Get(), !driveDone);
    if (!driveDone) AnimateHand();

    pointing = PointerHint();
    SetShown(m_PointerHint.Get(), pointing != Hint::None);
    if (pointing == Hint::Sell) {
        GameObject* target = FindTarget(m_SellTarget);
        PointAt(target, "Sell here");
        PlaceGroundArrow(target);
    } else if (pointing == Hint::Upgrade) {
        GameObject* target = FindTarget(m_UpgradeTarget);
        PointAt(target, "Upgrade");
        PlaceGroundArrow(target);
    } else {
        HideGroundArrow();
    }
}

FirstRunGuide::Hint FirstRunGuide::PointerHint() {
    if (sales < kSalesGuided)
        if (CollectLogic* load = CollectLogic::Instance(); load && load->IsFull() && FindTarget(m_SellTarget))
            return Hint::Sell;
    if (sales >= 1 && !upgradeDone && UpgradeAffordable() && FindTarget(m_UpgradeTarget))
        return Hint::Upgrade;
    return Hint::None;
}

bool FirstRunGuide::UpgradeAffordable() const {
    // The blades' and the car's rows: the trolley comes long after the first steps. The shop's
    // price, so an upgrade at its maximum is never the one the guide points to.
    for (const UpgradeRow& row : kUpgradeRows)
        if (row.part != UpgradePart::Trolley && UpgradeShop::CanAfford(UpgradeShop::GetCost(row.kind)))
            return true;
    return false;
}

GameObject* FirstRunGuide::FindTarget(const std::string& name) {
    Ref<GameObject>& cached = name == m_SellTarget ? sellTarget : upgradeTarget;
    if (GameObject* go = cached.Get(); go && go->activeInHierarchy()) return go;
    // Looked for at most once a second: an island without the building costs no search a frame.
    if (Time::time() < nextSearch) return nullptr;
    nextSearch = Time::time() + 1.0f;
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
    });
    cached = Ref<GameObject>(found);
    if (found) nextSearch = 0;
    return found;
}

void FirstRunGuide::AnimateHand() {
    RectTransform* hand = m_Hand.Get();
    if (!hand) return;
    // The hint stands on the joystick's base wherever it rests (a lower corner in landscape).
    GameObject* hint = m_HandHint.Get();
    auto* rect = hint ? hint->GetComponent<RectTransform>() : nullptr;
    if (!stick) stick = Ref<Joystick>(FindObjectOfType<Joystick>());
    if (rect && rect->canvas() && stick) {
        const Vec2 base = stick->ScreenPointFor(Vec2(0, 0)), screen = Input::ScreenSize();
        const float ppu = rect->canvas()->scaleFactor();
        if (ppu > 0) rect->SetAnchoredPosition({(base.x - screen.x / 2) / ppu, (screen.y - base.y) / ppu});
    }
    handTime = std::fmod(handTime + Time::unscaledDeltaTime(), kHandCycle);
    const float push = SmoothStep((handTime - 0.3f) / 0.8f);
    hand->SetAnchoredPosition({0, push * kHandPush});
    float alpha = 1;
    if (handTime < 0.25f) alpha = handTime / 0.25f;
    if (handTime > 1.5f) alpha = 1 - (handTime - 1.5f) / 0.3f;
    // Pressing, the hand is a little smaller, as a finger meeting glass.
    const float press = handTime > 0.2f && handTime < 1.4f ? 0.92f : 1.0f;
    hand->transform()->SetLocalScale({press, press, 1});
    if (Image* img = hand->gameObject()->GetComponent<Image>())
        img->SetTint({1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
}

void FirstRunGuide::PointAt(GameObject* target, const char* caption) {
    RectTransform* arrow = m_Arrow.Get();
    Camera* cam = Camera::main();
    Canvas* canvas = arrow ? arrow->canvas() : nullptr;
    if (!arrow || !cam || !canvas || !target) return;
    if (Text* t = m_ArrowText.Get()) t->SetText(caption);
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    const Vec2 screen = Input::ScreenSize();
    const Vec3 p = cam->WorldToScreenPoint(target->transform()->position() + Vec3(0, 2.5f, 0), screen);
    // In UI space: pixels from the bottom left, y up.
    Vec2 ui(p.x, screen.y - p.y);
    const float margin = kEdgeMargin * scale, top = kTopMargin * scale, bottom = kBottomMargin * scale;
    const bool onScreen =
        p.z > 0 && ui.x > margin && ui.x < screen.x - margin && ui.y > bottom && ui.y < screen.y - top;
    Vec2 dir(0, -1);
    Vec2 at = ui;
    const float bob = 0.5f + 0.5f * std::sin(Time::unscaledTime() * 6.0f);
    if (onScreen) {
        // Over the building, pointing down at it.
        at = Vec2(ui.x, ui.y + (90 + 30 * bob) * scale);
    } else {
        // From the middle of the free area, to its edge.
        const Vec2 centre(screen.x / 2, (bottom + screen.y - top) / 2);
        Vec2 d = ui - centre;
        if (p.z <= 0) d = Vec2(-d.x, -d.y);  // behind the camera the projection mirrors
        if (d.Magnitude() < 1e-3f) d = Vec2(0, -1);
        dir = d.Normalized();
        const float hx = centre.x - margin, hy = centre.y - bottom;
        const float t = std::min(std::abs(dir.x) > 1e-4f ? hx / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-4f ? hy / std::abs(dir.y) : 1e9f);
        at = centre + dir * (t - 24 * bob * scale);
    }
    arrow->SetAnchoredPosition(at / scale);
    // The picture nearest the direction: arrow_0 points up, each next one an eighth turn
    // further clockwise.
    const float clockwise = std::atan2(dir.x, dir.y) * kRad2Deg;
    const int step = (static_cast<int>(std::lround(clockwise / 45.0f)) % 8 + 8) % 8;
    if (Image* img = arrow->gameObject()->GetComponent<Image>())
        img->SetSprite("ui/sprites/arrow_" + std::to_string(step));
    // The caption sits on the arrow's tail side, toward the screen's middle.
    if (Text* t = m_ArrowText.Get())
        if (RectTransform* r = t->gameObject()->GetComponent<RectTransform>())
            r->SetAnchoredPosition(Vec2(-dir.x * 130, -dir.y * 110));
}

void FirstRunGuide::PlaceGroundArrow(GameObject* target) {
    GameObject* arrow = groundArrow.Get();
    PlayerLogic* car = PlayerLogic::Instance();
    if (!arrow || !car || !target) return HideGroundArrow();
    const Vec3 from = car->GetPlayerPos();
    Vec3 to = target->transform()->position();
    Vec3 d(to.x - from.x, 0, to.z - from.z);
    const float distance = d.Magnitude();
    if (distance < kArrived) return HideGroundArrow();
    d = d / distance;
    SetShown(arrow, true);
    const float bob = 0.5f + 0.5f * std::sin(Time::unscaledTime() * 5.0f);
    arrow->transform()->SetPosition(Vec3(from.x, 0.06f, from.z) + d * (1.8f + 0.35f * bob));
    arrow->transform()->SetLocalEulerAngles({0, std::atan2(d.x, d.z) * kRad2Deg, 0});
}

void FirstRunGuide::HideGroundArrow() {
    SetShown(groundArrow.Get(), false);
}

std::string FirstRunGuide::ShownHints() const {
    std::string out;
    auto add = [&out](const char* name) { out += (out.empty() ? "" : ",") + std::string(name); };
    if (const GameObject* hand = m_HandHint.Get(); hand && hand->activeInHierarchy()) add("drive");
    if (const GameObject* p = m_PointerHint.Get(); p && p->activeInHierarchy()) {
        if (pointing == Hint::Sell) add("sell");
        if (pointing == Hint::Upgrade) add("upgrade");
    }
    return out;
}

}  // namespace hi
