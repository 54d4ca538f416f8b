#pragma once
#include <string>
#include <vector>

#include "game/presentation/next_goal.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace wr::game {

struct Purchasable;

/// After the tutorial, points at what to do next (the cheapest thing the money covers, or the
/// way to earn it): a world-space arrow over the target while it is on screen, waiting at the
/// screen's edge and pointing toward it while it is not. Drawing only.
class Misc_NextGoal : public Component {
public:
    Ref<Image> pointer;        ///< world-space arrow kept on screen; its object is moved over the target
    ObjectRef desk;            ///< where the desk is staffed and its money taken
    ObjectRef upgradeZone;     ///< opens the upgrades
    ObjectRef cashierZone;     ///< opens the cashier hire
    ObjectRef helperZone;      ///< opens the helper hire
    ObjectRef waxZone;         ///< opens the wax treatment
    float lift = 0.6f;         ///< world units above the target (its labels); over a bed, its sign's height
    float hideWithin = 1.6f;   ///< no arrow while the player stands this close to the target
    /// Seconds the arrow shows the way to the money after a purchase the money did not cover.
    static constexpr double kShowMoneyFor = 3.0;

    Misc_NextGoal() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

    GoalKind kind() const { return goal_.kind; }
    /// True while a purchase that fell short has it showing the way to the money.
    bool showingMoney() const { return showingMoney_; }
    /// The hint line's words for the current goal; empty without one.
    const std::string& text() const { return text_; }
    const ObjectRef& target() const { return target_; }

private:
    struct Candidate {
        ObjectRef where;
        const char* words = "";
    };
    void Decide();
    void Place();
    /// The zone that sells a hire row.
    const ObjectRef& zoneOf(const Purchasable& row) const;

    Goal goal_;
    ObjectRef target_;
    std::string text_;
    double nextDecision_ = 0.0;
    double shortSeen_ = -1e9;  // the last short purchase decided on
    bool showingMoney_ = false;
    std::vector<GoalOffer> offers_;          // kept between decisions: no allocation once grown
    std::vector<Candidate> candidates_;
};

}  // namespace wr::game
