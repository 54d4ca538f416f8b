/*
 * Picks the tutorial's current moment from a snapshot of facts, then gives the words for that
 * moment. Neither function keeps state, so the same facts give the same line however often they
 * are asked.
 */
#include "game/presentation/tutorial_moment.h"

#include "game/core/prefs_keys.h"

namespace wr::game {

TutorialMoment TutorialMomentOf(const TutorialFacts& f) {
    // "Here" is the desk: the line goes when the player walks off it, even before its time is up.
    if (f.step >= keys::kTutorialFinished) return f.justEnded && f.atDesk ? TutorialMoment::AtDesk : TutorialMoment::Over;
    switch (f.step) {
        case 1:
            // Carrying is tested before being held, so a pill already in hand wins: both facts
            // true give PillInHand, not PillsShown.
            if (f.carrying) return TutorialMoment::PillInHand;
            return f.playerHeld ? TutorialMoment::PillsShown : TutorialMoment::FetchPill;
        case 2: return f.carrying ? TutorialMoment::PillInHand : TutorialMoment::PatientTreated;
        case 3: return f.atDesk ? TutorialMoment::StepBackOnDesk : TutorialMoment::GoToDesk;
        // Takes step 0, and also any other unlisted step below kTutorialFinished, negative ones
        // included.
        default: return f.patientLying ? TutorialMoment::PatientLying : TutorialMoment::PatientComing;
    }
}

const char* TutorialMomentText(TutorialMoment moment) {
    switch (moment) {
        case TutorialMoment::PatientComing: return "A PATIENT IS COMING IN";
        case TutorialMoment::PatientLying: return "THE PATIENT NEEDS A PILL";
        case TutorialMoment::PillsShown: return "THE PILLS ARE OVER HERE";
        case TutorialMoment::FetchPill: return "DRAG TO WALK TO THE PILLS";
        case TutorialMoment::PillInHand: return "GIVE THE PILL TO THE PATIENT";
        case TutorialMoment::PatientTreated: return "WELL DONE: PATIENT HEALED";
        case TutorialMoment::GoToDesk: return "GO TO THE CASH DESK";
        case TutorialMoment::StepBackOnDesk: return "STEP OFF THE DESK, THEN BACK";
        case TutorialMoment::AtDesk: return "THE PATIENT PAYS YOU HERE";
        case TutorialMoment::Over: return "";
    }
    // Reached only by a value outside the enum; the caller still gets a valid empty string, not
    // null.
    return "";
}

}  // namespace wr::game
