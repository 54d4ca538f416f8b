#pragma once
// The two kinds of treatment and the rule by which an item suits a patient.
#include <cstdint>

#include "platform/level/enum_names.h"

namespace wr::game {

enum class ETreatmentType : std::int32_t { PILL = 0, SYRUP = 1 };

/// An item suits a patient exactly when its kind is the one the patient needs.
inline bool TreatmentMatches(ETreatmentType itemType, ETreatmentType neededType) { return itemType == neededType; }

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::ETreatmentType> {
    static constexpr const char* names[] = {"PILL", "SYRUP"};
};
}  // namespace wr
