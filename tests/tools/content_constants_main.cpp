// Prints the layers and the car's start the game is built with, under the names the content
// tools give them, for content_constants_test.py to hold the tools' copy against.

#include <cstdio>

#include "economy/Balance.h"

int main() {
    using hi::PhysicsLayer;
    struct Named {
        const char* name;
        PhysicsLayer layer;
    };
    const Named layers[] = {
        {"LAYER_GROUND", PhysicsLayer::Ground},       {"LAYER_CAR", PhysicsLayer::CarBody},
        {"LAYER_SAW", PhysicsLayer::Blade},           {"LAYER_DROP", PhysicsLayer::Drop},
        {"LAYER_BUILD", PhysicsLayer::BuildZone},     {"LAYER_PLANT", PhysicsLayer::Plant},
        {"LAYER_COLLECTOR", PhysicsLayer::Collector},
    };
    std::printf("{\"layers\": {");
    const char* comma = "";
    for (const Named& n : layers) {
        std::printf("%s\"%s\": %d", comma, n.name, hi::LayerNumber(n.layer));
        comma = ", ";
    }
    std::printf("}, \"CAR_START\": [%.9g, %.9g, %.9g]}\n", static_cast<double>(hi::Balance::kCarStartX),
                static_cast<double>(hi::Balance::kCarStartY), static_cast<double>(hi::Balance::kCarStartZ));
    return 0;
}
