#pragma once
// What the player should do next, once the tutorial is over: buy the cheapest thing the money
// covers, or else earn the money for it (take the desk's money, staff the desk for a payer,
// treat a patient). A plain choice over plain facts, so a table can hold every case.
#include <span>

namespace wr::game {

enum class GoalKind { None, Buy, CollectMoney, StaffDesk, TreatPatient, FetchItem };

/// One thing on sale: a purchase pad, a hire, the wax treatment or an upgrade step.
struct GoalOffer {
    int price = 0;        ///< still to pay
    bool bought = false;  ///< bought already, or its last step taken
};

struct GoalFacts {
    int money = 0;
    std::span<const GoalOffer> offers;   ///< of two at the same price the first wins
    int pilesOnDesk = 0;                 ///< money lying on the cash desk
    bool payerUnserved = false;          ///< a patient waits to pay and nobody staffs the desk
    bool carryingWhatIsNeeded = false;   ///< the player holds an item a lying patient needs
    bool patientNeedsItem = false;       ///< a patient lies waiting for an item
    bool shortOfMoney = false;           ///< a purchase just fell short: the way to the money, no buy
};

struct Goal {
    GoalKind kind = GoalKind::None;
    int offer = -1;  ///< Buy: index into `offers`
    bool operator==(const Goal&) const = default;
};

Goal ChooseNextGoal(const GoalFacts& facts);

}  // namespace wr::game
