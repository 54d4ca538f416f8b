/*
 * Describes the treatment kind that a shared definition holds.
 */
#include "game/beds/SO_Treatment.h"

#include "game/beds/beds_types.h"

namespace wr::game {

void describe(TypeBuilder<SO_Treatment>& type) { type.field("TreatmentType", &SO_Treatment::TreatmentType); }

}  // namespace wr::game
