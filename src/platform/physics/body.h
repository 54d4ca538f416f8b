#pragma once
// A physics body. Our physics has no dynamics: nothing pushes bodies, so freezing one only keeps
// the wish on record for whoever reads it (the carry code, the state dump).
#include "platform/core/component.h"

namespace wr {

class Body : public Component {
public:
    bool frozen = false;  ///< position and rotation never changed by physics
};

}  // namespace wr
