#pragma once
// A burst of sparks on a scene object; the presenter draws it from when it was played.
#include "platform/core/component.h"

namespace wr {

class ParticleEffect : public Component {
public:
    int playCount = 0;
    double startedAt = 0.0;  ///< game seconds of the last Play

    void Play();
};

}  // namespace wr
