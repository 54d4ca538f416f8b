#pragma once
// The way on to the next hospital: once nothing is left to buy, a "NEXT HOSPITAL" pad at the
// entrance; standing on it for 2 s shows the "HOSPITAL COMPLETE" card for a moment and then asks
// for the move (the app loads the next level). The last hospital shows the card once, saying so,
// and plays on. It also keeps this hospital's figures for the card in the store.
#include <string>
#include <vector>

#include "game/campaign/everything_bought.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

class Controller_Player;

class Campaign_NextHospital : public Component {
public:
    static constexpr double kStandSeconds = 2.0;
    static constexpr double kCardSeconds = 3.0;
    static constexpr float kPadRadius = 1.6f;

    int Hospital = 1;
    bool LastHospital = false;
    bool PadShown = false;
    float StandingFor = 0.0f;
    bool CardShown = false;
    /// The card has had its moment: the app moves on before the next frame.
    bool MoveAsked = false;
    Ref<Controller_Player> Player;
    ObjectRef Pad;
    ObjectRef Card;
    Ref<Label> CardFigures;

    Campaign_NextHospital() : Component(kFrameStep) {}

    /// Builds the pad at `spot` and the card, hidden; `pads` are the level's purchase pads as
    /// loaded. Call once, after the level is loaded and before it starts.
    void Build(const std::vector<LevelPad>& pads, Vec3 spot);
    /// The card's figures from the store: patients treated, minutes taken, money earned.
    std::string FiguresText() const;

    void onStart() override;
    void onFrame() override;

private:
    /// Brings the stored figures up to this frame: when money came in, or when `force`d.
    void KeepFigures(bool force = false);
    void ShowCard();

    std::vector<LevelPad> pads_;
    double cardUntil_ = 0.0;
    int moneySeen_ = 0;
    int paymentsSeen_ = 0;
    double secondsFrom_ = 0.0;  ///< game time the stored seconds were last brought up to
    bool boughtAtStart_ = false;
};

/// Where the pad goes: `Hospital/NextHospital_Spot` when the level has one, else just inside the
/// entrance door, on the way from it to the patients' waiting place.
Vec3 NextHospitalSpot(const Scene& scene);

}  // namespace wr::game
