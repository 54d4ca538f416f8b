#pragma once
#include "platform/core/ref.h"

namespace wr::game {

/// The direction arrow of the tutorial: lies flat and swivels toward the current marker.
class LookAtTarget_PlayerInfo : public Component {
public:
    ObjectRef _target;                         ///< the marker pointed at
    static LookAtTarget_PlayerInfo* instance;  ///< the last one created

    LookAtTarget_PlayerInfo() : Component(kFrameStep) {}

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
};

}  // namespace wr::game
