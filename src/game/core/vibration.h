#pragma once
// The one vibration rule every Vibrate_Call follows: a pulse only while the stored setting is on.
#include "game/core/prefs_keys.h"
#include "platform/engine/engine.h"

namespace wr::game {

enum class PulseKind { Plain, Success };

inline void VibrateIfAllowed(Engine& e, PulseKind kind) {
    if (e.prefs.getFloat(keys::Vibration) != 1.0f) return;
    if (kind == PulseKind::Plain)
        e.services.haptics.plain();
    else
        e.services.haptics.success();
}

}  // namespace wr::game
