#include "ui/hud/ComfortLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "save/ComfortSettings.h"
#include "ui/widgets/AdapterUI.h"
#include "world/car/PlayerLogic.h"

namespace hi {
namespace {

const ComponentRegistration<ComfortLayout> kRegistration("ComfortLayout");

constexpr float kBatteryParticles = 0.25f;
// Canvas units kept between HUD elements that the layout moves apart.
constexpr float kGap = 24;
// An offer's caption and a timer's pill stand this far below its round button.
constexpr float kCaptionBelow = 38;
// A column of offers ends this far above the banner.
constexpr float kAboveBanner = 12;
// Between two columns of offers.
constexpr float kColumnGap = 40;
// The scene puts the load bar this far above the joystick's base.
constexpr float kBarAboveBase = 40;
// Half the car's size (world units; y: half its height), round its position on the ground.
constexpr Vec3 kCarHalf{1.1f, 0.7f, 1.5f};
// The star marks and reward markers stand this far out of a progress bar's ends.
constexpr float kBarEnds = 40;

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The car as the main camera shows it, in canvas units from the canvas's bottom-left; the
// camera follows the car, so it stays about there.
std::optional<std::pair<Vec2, Vec2>> CarOnCanvas(const Canvas& canvas) {
    const PlayerLogic* car = PlayerLogic::Instance();
    const Camera* camera = Camera::main();
    const Vec2 screen = Input::ScreenSize();
    const float ppu = canvas.scaleFactor();
    if (!car || !camera || ppu <= 0) return std::nullopt;
    const Vec3 at = car->GetPlayerPos();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (float dx : {-kCarHalf.x, kCarHalf.x})
        for (float dy : {0.0f, 2 * kCarHalf.y})
            for (float dz : {-kCarHalf.z, kCarHalf.z}) {
                const Vec3 p = camera->WorldToScreenPoint(at + Vec3{dx, dy, dz}, screen);
                const Vec2 c{p.x / ppu, (screen.y - p.y) / ppu};
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
            }
    return std::pair<Vec2, Vec2>{lo, hi};
}

bool IsPoint(Vec2 anchorMin, Vec2 anchorMax) {
    return anchorMin == anchorMax;
}

}  // namespace

void ComfortLayout::Reflect(FieldVisitor& v) {
    v.Field("m_Hud", m_Hud);
    v.Field("m_HudWindow", m_HudWindow);
    v.Field("m_Offers", m_Offers);
}

void ComfortLayout::Start() {
    // What the scene put where, so every change is applied from the authored layout and
    // turning a setting off gives it back exactly. The notch's move is made here from now on.
    GameObject* hud = m_Hud.Get();
    if (!hud) return;
    for (Transform* child : hud->transform()->children()) {
        GameObject* go = child->gameObject();
        if (go == m_HudWindow.Get()) continue;
        RectTransform* r = go->GetComponent<RectTransform>();
        if (!r) continue;
        Authored a{Ref<RectTransform>(r), r->anchorMin(), r->anchorMax(), r->pivot(),
                   r->anchoredPosition(), r->sizeDelta()};
        if (AdapterUI* adapter = go->GetComponent<AdapterUI>()) {
            a.position = adapter->TakeOver(a.position);
            a.shift = adapter->Shift();
        }
        a.offer = std::any_of(m_Offers.begin(), m_Offers.end(),
                              [r](const Ref<RectTransform>& o) { return o.Get() == r; });
        authored.push_back(a);
    }
}

void ComfortLayout::Update() {
    const ComfortSettings& comfort = ComfortSettings::Instance();
    const Canvas* canvas = m_Hud ? m_Hud->GetComponent<RectTransform>()->canvas() : nullptr;
    const Vec2 size = canvas ? canvas->size() : Vec2{};
    if (comfort.serial() == appliedSerial && size == appliedCanvas) return;
    const bool settingsChanged = comfort.serial() != appliedSerial;
    appliedSerial = comfort.serial();
    appliedCanvas = size;
    Apply();
    if (settingsChanged) ApplyBatterySaver(comfort.IsOn(Comfort::BatterySaver));
}

void ComfortLayout::Apply() {
    const ComfortSettings& comfort = ComfortSettings::Instance();
    const bool mirror = comfort.IsOn(Comfort::LeftHanded);
    const float s = comfort.IsOn(Comfort::LargerText) ? kLarger : 1.0f;
    const Vec2 room = appliedCanvas;

    // Every element from its corner: its margin grows with it, so neighbours keep apart.
    struct Placed {
        const Authored* a;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        float scale;
    };
    std::vector<Placed> placed;
    for (const Authored& a : authored) {
        if (!a.rect) continue;
        // The bottom zone stays where it is: the load bar sits just above the joystick, which
        // keeps its size.
        const bool bottom = a.anchorMax.y == 0;
        Placed p{&a, a.anchorMin, a.anchorMax, a.pivot, bottom ? a.position : a.position * s, a.size, s};
        // On a landscape screen the joystick rests in a lower corner (Joystick): the load bar
        // goes down to just above the banner, below the car in the middle.
        if (bottom && room.x > room.y) p.pos.y = std::min(p.pos.y, kBannerHeight + kGap);
        if (a.offer && mirror) {
            p.anchorMin.x = 1 - a.anchorMax.x;
            p.anchorMax.x = 1 - a.anchorMin.x;
            p.pivot.x = 1 - a.pivot.x;
            p.pos.x = -p.pos.x;
        }
        placed.push_back(p);
    }

    auto boundsOf = [&](const Placed& p, float scale) {
        // The element with its children (a label above the bar, the wider "MAX" glow), in
        // canvas units from the canvas's bottom-left.
        const Vec2 size = p.size;
        const Vec2 own{-p.pivot.x * size.x, -p.pivot.y * size.y};
        Vec2 lo = own, hi = own + size;
        for (Transform* c : p.a->rect->transform()->children()) {
            const RectTransform* k = c->gameObject()->GetComponent<RectTransform>();
            if (!k) continue;
            // Its pivot stands at its anchors' point (between them, by its pivot) plus its position.
            const Vec2 ksize = Mul(k->anchorMax() - k->anchorMin(), size) + k->sizeDelta();
            const Vec2 reference =
                own + Mul(k->anchorMin() + Mul(k->anchorMax() - k->anchorMin(), k->pivot()), size);
            const Vec2 kmin = reference + k->anchoredPosition() - Mul(k->pivot(), ksize);
            lo = {std::min(lo.x, kmin.x), std::min(lo.y, kmin.y)};
            hi = {std::max(hi.x, kmin.x + ksize.x), std::max(hi.y, kmin.y + ksize.y)};
        }
        const Vec2 anchor{p.anchorMin.x * room.x, p.anchorMin.y * room.y};
        const Vec2 origin = anchor + p.pos + Vec2{0, p.a->shift};
        return std::pair<Vec2, Vec2>{origin + lo * scale, origin + hi * scale};
    };
    auto overlaps = [](const std::pair<Vec2, Vec2>& a, const std::pair<Vec2, Vec2>& b) {
        return a.first.x < b.second.x + kGap && b.first.x < a.second.x + kGap &&
               a.first.y < b.second.y + kGap && b.first.y < a.second.y + kGap;
    };
    // The offers of each side in one column from the top, just under the corner's own
    // elements (the purse, the gear and the ad countdown) or where the scene put them if that
    // is lower; a column that would reach the banner (a landscape screen) goes on in a second
    // one beside it. A timer shares its offer's slot.
    std::map<float, std::vector<Placed*>> sides;  // anchor x -> the side's offers
    for (Placed& p : placed)
        if (p.a->offer && IsPoint(p.anchorMin, p.anchorMax)) sides[p.anchorMin.x].push_back(&p);
    for (auto& column : sides) {
        // Named, not bound: lambdas below capture them (clang, for the browser build, cannot
        // capture structured bindings).
        const float side = column.first;
        std::vector<Placed*>& offers = column.second;
        std::vector<float> slots;  // the authored y of each slot, top first
        for (const Placed* p : offers)
            if (std::find(slots.begin(), slots.end(), p->a->position.y) == slots.end())
                slots.push_back(p->a->position.y);
        std::sort(slots.begin(), slots.end(), std::greater<>());
        if (slots.empty()) continue;
        const float shift = offers.front()->a->shift;
        float cornerBottom = 0;  // from the screen's top, the notch's move included
        for (const Placed& corner : placed)
            if (!corner.a->offer && IsPoint(corner.anchorMin, corner.anchorMax) && corner.anchorMin.y == 1 &&
                corner.anchorMin.x == side)
                cornerBottom = std::max(cornerBottom, room.y - boundsOf(corner, s).first.y);
        const float reach = room.y - kBannerHeight - kAboveBanner;
        // Larger text grows the offers only as far as one column holds them, or, where even
        // their authored size needs two (a landscape screen), as far as two columns do.
        float first = 0, step = 0;
        int rows = 1;
        const int count = static_cast<int>(slots.size());
        auto fit = [&](float grow) {
            step = slots.size() > 1 ? (slots[0] - slots[1]) * grow : 0;
            const float button = offers.front()->size.y * grow;
            auto rowsFrom = [&](float top) {
                if (step <= 0) return count;
                return std::max(1, 1 + static_cast<int>(
                                           std::floor((reach - top - button - kCaptionBelow * grow) / step)));
            };
            // Where the scene put the column, never over the corner's elements; as high as
            // they leave room for when it does not fit there.
            const float clear = cornerBottom + kGap;
            first = std::max(-slots[0] * grow - shift, clear);
            rows = rowsFrom(first);
            if (rows < count) {
                first = clear;
                rows = rowsFrom(first);
            }
            return rows;
        };
        const int columns = fit(1.0f) >= count ? 1 : 2;
        float grow = s;
        while (grow > 1 && columns * fit(grow) < count) grow = std::max(1.0f, grow - 0.05f);
        fit(grow);
        const float width = offers.front()->size.x * grow;
        const float inward = side < 0.5f ? 1.0f : -1.0f;
        for (Placed* p : offers) {
            const int slot =
                static_cast<int>(std::find(slots.begin(), slots.end(), p->a->position.y) - slots.begin());
            const int column = slot / rows, row = slot % rows;
            p->scale = grow;
            p->pos.x = p->pos.x / s * grow + inward * column * (width + kColumnGap * grow);
            p->pos.y = -first - shift - row * step;
        }
    }

    // The top-centre elements (the island's name and its progress bar) narrow to keep clear of
    // the corner elements beside them: the purse on one side, the gear on the other.
    auto rectOf = [&](const Placed& p) {
        const Vec2 anchor{p.anchorMin.x * room.x, p.anchorMin.y * room.y};
        const Vec2 size = p.size * s;
        const Vec2 min{anchor.x + p.pos.x - p.pivot.x * size.x,
                       anchor.y + p.pos.y + p.a->shift - p.pivot.y * size.y};
        return std::pair<Vec2, Vec2>{min, min + size};
    };
    for (Placed& centre : placed) {
        if (centre.a->offer || !IsPoint(centre.anchorMin, centre.anchorMax) || centre.anchorMin.x != 0.5f ||
            centre.anchorMin.y != 1.0f)
            continue;
        const auto [cmin, cmax] = rectOf(centre);
        const bool bar = centre.a->rect->GetComponent<Slider>() != nullptr;
        float half = room.x / 2;
        for (const Placed& corner : placed) {
            if (corner.a->offer || !IsPoint(corner.anchorMin, corner.anchorMax) ||
                corner.anchorMin.y != 1.0f || corner.anchorMin.x == 0.5f)
                continue;
            const auto [kmin, kmax] = rectOf(corner);
            if (kmax.y <= cmin.y - kGap || kmin.y >= cmax.y + kGap) continue;
            const float free = corner.anchorMin.x < 0.5f ? room.x / 2 - kmax.x : kmin.x - room.x / 2;
            half = std::min(half, free - kGap - (bar ? kBarEnds * s : 0));
        }
        const float width = std::min(centre.a->size.x, std::max(2 * half, 0.0f) / s);
        centre.size.x = std::max(width, centre.a->size.x * 0.25f);
    }

    // The bottom zone (the load bar) grows with larger text only as far as it stays clear of
    // everything else and of the car (on a low landscape screen it keeps nearer its authored
    // size); where even that covers the car (a squarer screen) it comes down towards the
    // joystick's base below it.
    const Canvas* hudCanvas = m_Hud ? m_Hud->GetComponent<RectTransform>()->canvas() : nullptr;
    const std::optional<std::pair<Vec2, Vec2>> car =
        hudCanvas ? CarOnCanvas(*hudCanvas) : std::optional<std::pair<Vec2, Vec2>>{};
    std::vector<float> scales;
    for (const Placed& p : placed) scales.push_back(p.scale);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Placed& p = placed[i];
        if (p.a->anchorMax.y != 0 || !IsPoint(p.anchorMin, p.anchorMax)) continue;
        auto clearAt = [&](float scale, float drop) {
            auto mine = boundsOf(p, scale);
            mine.first.y -= drop;
            mine.second.y -= drop;
            if (car && mine.first.x < car->second.x && car->first.x < mine.second.x &&
                mine.first.y < car->second.y && car->first.y < mine.second.y)
                return false;
            for (std::size_t j = 0; j < placed.size(); ++j)
                if (j != i && IsPoint(placed[j].anchorMin, placed[j].anchorMax) &&
                    overlaps(mine, boundsOf(placed[j], placed[j].scale)))
                    return false;
            return true;
        };
        scales[i] = 1;
        for (float grow = s; grow > 1; grow -= 0.05f)
            if (clearAt(grow, 0)) {
                scales[i] = grow;
                break;
            }
        if (scales[i] > 1 || clearAt(1, 0)) continue;
        const float lowest = kBarAboveBase - kGap / 3 + std::max(0.0f, p.a->shift);
        for (float drop = 4; drop <= lowest; drop += 4)
            if (clearAt(1, drop)) {
                p.pos.y -= drop;
                break;
            }
    }

    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const float scale = scales[i];
        RectTransform* r = p.a->rect.Get();
        r->SetAnchorMin(p.anchorMin);
        r->SetAnchorMax(p.anchorMax);
        r->SetPivot(p.pivot);
        r->SetSizeDelta(p.size);
        r->SetAnchoredPosition({p.pos.x, p.pos.y + p.a->shift});
        r->transform()->SetLocalScale({scale, scale, 1});
    }
}
void ComfortLayout::ApplyBatterySaver(bool on) {
    if (on == saverApplied) return;
    saverApplied = on;
    MeshRenderer::SetShadowsAllowed(!on);
    ParticleBurst::SetCountScale(on ? kBatteryParticles : 1.0f);
    // The same frame cap the frame pacer keeps to, lowered (never raised) while saving.
    if (on) {
        frameRateBefore = Application::targetFrameRate();
        Application::SetTargetFrameRate(
            std::min(frameRateBefore > 0 ? frameRateBefore : kBatteryFrameRate, kBatteryFrameRate));
    } else if (frameRateBefore > 0) {
        Application::SetTargetFrameRate(frameRateBefore);
    }
}

void ComfortLayout::OnDestroy() {
    // The shadows and particles are the engine's for every scene: the next scene starts as shipped.
    if (saverApplied) {
        MeshRenderer::SetShadowsAllowed(true);
        ParticleBurst::SetCountScale(1);
    }
}

}  // namespace hi
