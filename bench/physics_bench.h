#pragma once
// The harvest workload shared by both physics benchmark engines: a field of plants that are
// static trigger spheres, a car driving a serpentine over it with three spinning blades, drops
// that jump out of cut plants and fall on the ground, and a collector around the car.
// Units: metres, seconds; 50 fixed steps per second, one step per frame.

#include <cmath>
#include <cstdint>
#include <vector>

namespace hi::bench {

struct HarvestSetup {
    int plants = 0;
    int frames = 3000;
    int side = 0;         // S: plants per row
    int rows = 0;         // R
    bool phases = false;  // time our step by phase (every step)
    static constexpr float kStep = 0.02f;
    static constexpr float kGravity = 9.8f;
    static constexpr float kPlantRadius = 0.25f;
    static constexpr float kBladeRadius = 0.5f;
    static constexpr float kRotorRadius = 1.5f;
    static constexpr float kRotorRevsPerSecond = 2.0f;
    static constexpr float kCarSpeed = 6.0f;
    static constexpr float kDropRadius = 0.15f;
    static constexpr float kDropMass = 0.1f;
    static constexpr float kDropJump = 8.0f;
    static constexpr float kDropDamping = 0.1f;
    static constexpr float kDropAngularDamping = 1.0f;
    static constexpr float kCollectorRadius = 16.0f;
    static constexpr int kCollectAge = 100;  // frames a drop must live before it is taken

    explicit HarvestSetup(int n, int f = 3000) : plants(n), frames(f) {
        side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        rows = (n + side - 1) / side;
    }
    float PlantX(int i) const { return static_cast<float>(i % side); }
    float PlantZ(int i) const { return static_cast<float>(i / side); }
    // Ground box: top face at y = 0, 26 m of margin around the field.
    float GroundMinX() const { return -26.0f; }
    float GroundMaxX() const { return static_cast<float>(side) + 26.0f; }
    float GroundMinZ() const { return -26.0f; }
    float GroundMaxZ() const { return static_cast<float>(rows) + 26.0f; }

    struct Point {
        float x, z;
    };
    // The car's centre (x, z) at `frame` on the serpentine; parked at its end.
    Point CarAt(int frame) const;
    // Blade k's centre (x, z) relative to the car at `frame`.
    Point BladeOffset(int k, int frame) const {
        float theta = 2.0f * 3.14159265358979f * kRotorRevsPerSecond * static_cast<float>(frame) * kStep;
        float a = 2.0f * 3.14159265358979f * static_cast<float>(k) / 3.0f - theta;
        return {kRotorRadius * std::cos(a), kRotorRadius * std::sin(a)};
    }
};

struct HarvestResult {
    int cuts = 0;
    int collected = 0;
    double setupSeconds = 0;
    std::vector<double> frameSeconds;  // one per frame of the step loop
    // Where the time went, summed over the run (ours only): the physics step's phases and the
    // rest of the engine's frame.
    double syncSeconds = 0, querySeconds = 0, stepSeconds = 0, callbackSeconds = 0, engineSeconds = 0;
};

HarvestResult RunOurs(const HarvestSetup& setup);
HarvestResult RunBullet(const HarvestSetup& setup);

}  // namespace hi::bench
