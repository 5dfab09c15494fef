#pragma once
// A one-shot burst of small cubes thrown out from the object's position, falling and fading.
// It plays each time it is enabled; headless runs simulate it the same way.
//
// Fields: "count", "color", "speed" (units/s), "lifetime" (s), "size" (units), "gravity"
// (units/s², pulls down).

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace hi {

struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;
    float age = 0;
    float spin = 0;  // degrees, about the particle's own axis
};

class ParticleBurst : public Component {
public:
    int count = 12;
    Color color{1, 0.85f, 0.3f, 1};
    float speed = 3;
    float lifetime = 0.6f;
    float size = 0.15f;
    float gravity = 6;

    // Starts a new burst from the current position, dropping any running one.
    void Play();
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    // Living particles; a particle dies at `lifetime`.
    const std::vector<Particle>& particles() const { return particles_; }

    // Every burst enabled on an active object.
    static const std::vector<ParticleBurst*>& Enabled();
    // Every burst plays this share of its particles (at least one): a battery saver's 0.25.
    static void SetCountScale(float share);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    int slot_ = -1;  // place in Enabled()
    std::vector<Particle> particles_;
    std::uint32_t seed_ = 0;
};

}  // namespace hi
