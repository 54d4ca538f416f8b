#pragma once
// The dispensing clock: drains a progress ring over the stored dispensing time and raises
// timerFinished at the end. It calls nobody back; its owner polls the flag.
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace wr::game {

class Timer : public Component {
public:
    float duration = 0.0f;  ///< seconds, re-read from the store by every operation
    Ref<Image> fillImage;   ///< the ring; its object's active flag also lets a countdown go on
    Ref<Image> Back_Image;
    bool timerFinished = false;
    bool IsTimerRunning = false;

    void StartPickingCounter();
    void StopPickingCounter();
    void FinishPickingCounter();

    void onStart() override;

    /// Remaining time of the countdown, seconds.
    float remaining() const { return time; }

private:
    Routine CO_Timer(float runDuration);
    void showRing(bool shown);

    float time = 0.0f;
    int runs_ = 0;  // CO_Timer runs in progress, so a stop with none to end costs nothing
};

}  // namespace wr::game
