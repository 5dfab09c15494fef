/*
 * Throws particles from the object's position and moves them under gravity until they reach their
 * lifetime. Enabling the component lists it and starts a burst, Update ages, moves and removes
 * particles, and disabling drops those left. The count scale is shared by all bursts and read only
 * when one starts, so changing it leaves running bursts alone.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/render/EnabledList.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<ParticleBurst> kRegistration("ParticleBurst");

namespace {

std::vector<ParticleBurst*>& List() {
    static std::vector<ParticleBurst*> list;
    return list;
}

// Bursts draw their directions from their own little generator, so an effect never shifts
// the game's random sequence.
float Next01(std::uint32_t& s) {
    // Unsigned overflow wraps, as the generator needs. The top 24 bits fit a float exactly, so the
    // result stays below 1.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

namespace {
float gCountScale = 1;
}  // namespace

void ParticleBurst::SetCountScale(float share) {
    gCountScale = std::clamp(share, 0.0f, 1.0f);
}

void ParticleBurst::Play() {
    particles_.clear();
    seed_ = seed_ * 747796405u + 2891336453u + static_cast<std::uint32_t>(count);
    Vec3 origin = transform()->position();
    // At scale 0.25 a count of 12 shows 3; a count of 3 truncates to 0 and is raised to 1.
    const int shown =
        gCountScale < 1 ? std::max(1, static_cast<int>(static_cast<float>(count) * gCountScale)) : count;
    for (int i = 0; i < shown; ++i) {
        // Mostly upward and outward, like something breaking on the ground.
        float yaw = Next01(seed_) * 2 * kPi;
        float up = 0.35f + 0.65f * Next01(seed_);
        // Gives dir length 1, so s alone sets the speed: up 0.6 leaves side 0.8.
        float side = std::sqrt(1 - up * up);
        float s = speed * (0.6f + 0.4f * Next01(seed_));
        Vec3 dir{std::cos(yaw) * side, up, std::sin(yaw) * side};
        particles_.push_back({origin, dir * s, 0, Next01(seed_) * 360});
    }
}

void ParticleBurst::Stop() {
    particles_.clear();
}

const std::vector<ParticleBurst*>& ParticleBurst::Enabled() {
    return List();
}

void ParticleBurst::OnEnable() {
    EnabledListAdd(List(), this, slot_);
    Play();
}

void ParticleBurst::OnDisable() {
    EnabledListRemove(List(), slot_, [](ParticleBurst* b) -> int& { return b->slot_; });
    particles_.clear();
}

void ParticleBurst::Update() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.spin += 360 * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Reflect(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("color", color);
    v.Field("speed", speed);
    v.Field("lifetime", lifetime);
    v.Field("size", size);
    v.Field("gravity", gravity);
}

}  // namespace hi
