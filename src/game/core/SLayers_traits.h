#pragma once
// How the layer numbers show in the state dump. They are looked up from the level's layer
// table at start, so a level cannot set them.
#include "game/core/SLayers.h"
#include "platform/level/field_traits.h"

namespace wr {

template <>
struct FieldTraits<game::SLayers> {
    static std::string load(const Json&, game::SLayers&, LoadContext&) {
        return "looked up from the layer table at start";
    }
    static OrderedJson dump(const game::SLayers& l) {
        return {{"Player", l.Player},   {"Customer", l.Customer}, {"Hotspot", l.Hotspot},
                {"HospitalBed", l.HospitalBed}, {"Money", l.Money}, {"AI_Helper", l.AI_Helper}};
    }
};

}  // namespace wr
