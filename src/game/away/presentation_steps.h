#pragma once
// The component types whose steps only change what is drawn: a fast run leaves them out.
#include <vector>

#include "platform/core/component_type.h"

namespace wr::game {

/// Camera, pointers, signs, spinners, pad fill and hints: none of them touches the money,
/// the patients, the helper or the store.
std::vector<ComponentTypeId> presentationOnlyTypes();

}  // namespace wr::game
