#pragma once
// A treatment definition: a plain data component on an asset object of the level, shared by
// every item whose treatmentProperties names that object.
#include "game/beds/ETreatmentType.h"
#include "platform/core/component.h"

namespace wr::game {

class SO_Treatment : public Component {
public:
    ETreatmentType TreatmentType = ETreatmentType::PILL;
};

}  // namespace wr::game
