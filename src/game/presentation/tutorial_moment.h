#pragma once
// What the tutorial's hint line says: the thing happening now, read from the game as it is
// (the step alone lags: it moves on seconds after what it stands for).

namespace wr::game {

enum class TutorialMoment {
    PatientComing,   ///< step 0, nobody lying yet
    PatientLying,    ///< step 0, a patient lies on a bed
    PillsShown,      ///< step 1 while the camera shows the pills and the player is held
    FetchPill,       ///< step 1, the player may walk and holds nothing
    PillInHand,      ///< step 1 or 2, a pill is carried
    PatientTreated,  ///< step 2, the pill was given
    GoToDesk,        ///< step 3
    StepBackOnDesk,  ///< step 3 with the player already on the desk's spot: only stepping on ends it
    AtDesk,          ///< the tutorial has just ended at the desk
    Over,            ///< the tutorial is over: the next goal speaks
};

struct TutorialFacts {
    int step = 0;
    bool patientLying = false;
    bool playerHeld = false;
    bool carrying = false;
    bool atDesk = false;     ///< the player stands on the desk's spot (the desk is staffed)
    bool justEnded = false;  ///< the step reached 4 in this run moments ago
};

TutorialMoment TutorialMomentOf(const TutorialFacts& facts);

/// The hint line's words at a moment; empty for Over.
const char* TutorialMomentText(TutorialMoment moment);

}  // namespace wr::game
