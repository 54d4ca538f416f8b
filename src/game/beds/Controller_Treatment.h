#pragma once
// A carried treatment item; its kind comes from the definition it refers to.
#include "game/beds/SO_Treatment.h"
#include "platform/core/ref.h"

namespace wr::game {

class Controller_Treatment : public Component {
public:
    Ref<SO_Treatment> treatmentProperties;

    /// True when the item's kind is `neededType`; an item without a definition suits nobody.
    bool Suits(ETreatmentType neededType) const {
        return treatmentProperties && TreatmentMatches(treatmentProperties->TreatmentType, neededType);
    }
};

}  // namespace wr::game
