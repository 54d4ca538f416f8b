/*
 * Describes a carried item's one field, marked required because Suits rejects every patient
 * without it.
 */
#include "game/beds/Controller_Treatment.h"

#include "game/beds/beds_types.h"

namespace wr::game {

void describe(TypeBuilder<Controller_Treatment>& type) {
    type.field("treatmentProperties", &Controller_Treatment::treatmentProperties, kFieldRequired);
}

}  // namespace wr::game
