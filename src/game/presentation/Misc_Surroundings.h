#pragma once
#include "platform/core/ref.h"
#include "game/presentation/surroundings_layout.h"
#include "platform/gfx/scenery.h"

namespace wr::game {

/// The neighbourhood round the hospital, laid out at the first frame from the level itself: its
/// floors (every room, bought or not), its entrance and how far its camera can see, on any phone
/// either way up, from anywhere in the building and from the tutorial's views.
class Misc_Surroundings : public Scenery {
public:
    ObjectRef entrance;   ///< the street runs past the side of the building nearest to it
    float margin = 6.0f;  ///< ground beyond the farthest view, world units
    SurroundingsTheme theme = SurroundingsTheme::Neighbourhood;  ///< what the town round it is

    void onStart() override;
    /// The street before the entrance with its pavements, as laid out at the first frame.
    const GroundRect& street() const { return street_; }

private:
    GroundRect street_;
};

}  // namespace wr::game
