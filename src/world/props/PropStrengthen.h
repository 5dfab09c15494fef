#pragma once
// A strengthening block: driving into it adds three blade-count levels for this run (not
// saved) and shows the matching blade set.

#include "world/props/PropBase.h"

namespace hi {

class PropStrengthen final : public PropBase {
public:
    void OnTriggerEnter(Collider& other) override;
    void Reflect(FieldVisitor& v) override { v.Field("isTrigger", isTrigger); }
    void DelayShowEfect();

    bool isTrigger = false;
};

}  // namespace hi
