#pragma once
// One upgrade price row: what each upgrade costs in gold to go from `level` to the next.

#include "platform/json/JsonFieldVisitor.h"

namespace hi {

struct ConfigItem {
    int id = 0;  // row number, informative only
    int level = 0;
    int sawBlades = 0;    // blade count
    int rotateSpeed = 0;  // blade rotation speed
    int sawSize = 0;      // blade size
    int carCapacity = 0;  // car capacity, and trolley capacity
    int carSpeed = 0;     // car speed, and trolley speed

    void Fields(JsonFieldVisitor& v) {
        v.Field("id", id);
        v.Field("level", level);
        v.Field("sawBlades", sawBlades);
        v.Field("rotateSpeed", rotateSpeed);
        v.Field("sawSize", sawSize);
        v.Field("carCapacity", carCapacity);
        v.Field("carSpeed", carSpeed);
    }
};

}  // namespace hi
