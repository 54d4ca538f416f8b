#pragma once
// The few scene references a component cannot do its work without. A missing one says so once,
// at the component's first step, in one line naming the object and the field; the component
// then skips what needs it, as it does for an optional one.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"

namespace wr::game {

/// "<object path>: <Type>.<field> is not set": the line a missing required reference writes.
inline std::string MissingReferenceLine(const Component& c, std::string_view field) {
    return c.object().path() + ": " + std::string(c.typeName()) + "." + std::string(field) + " is not set";
}

/// True when `ref` is set; otherwise writes the component's one line about it.
template <class R>
bool RequireReference(const Component& c, const R& ref, std::string_view field) {
    if (ref) return true;
    c.engine().log.write(MissingReferenceLine(c, field));
    return false;
}

}  // namespace wr::game
