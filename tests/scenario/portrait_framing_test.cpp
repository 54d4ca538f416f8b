// How a first game is framed on a phone held upright: whenever the hint line names a place (in
// the tutorial and the first minute's next goals), the player, the patient being treated and that
// place are all in sight, through the camera and projection the renderer draws with; and the
// first frame is mostly hospital, not street. Sideways phones and the desktop window are held to
// the same rule through the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/game_session.h"
#include "game/patients/Controller_Customer.h"
#include "game/presentation/Misc_Surroundings.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/Misc_TutorialHint.h"
#include "game/presentation/surroundings_layout.h"
#include "platform/gfx/scene_drawing.h"
#include "support/run_game.h"

namespace wr::game {
namespace {

struct ScreenSize {
    float w, h;
    const char* name;
};
constexpr ScreenSize kUpright{390, 844, "390x844"};
constexpr ScreenSize kScreens[] = {kUpright, {844, 390, "844x390"}, {1280, 720, "1280x720"}};

// What must stay clear of the edges, in shares of the screen: the top band holds the money,
// the buttons and the hint line itself.
constexpr float kSideMargin = 0.04f, kTopMargin = 0.14f, kBottomMargin = 0.03f;

gfx::Camera3D cameraFor(const Engine& engine, ScreenSize s) { return gfx::fitToAspect(gfx::sceneCamera(engine.scene), s.w / s.h); }

// True when `p` is drawn inside the screen, clear of its margins.
bool inSight(const Engine& engine, ScreenSize s, Vec3 p) {
    const ScreenPoint sp = worldToScreen(gfx::viewProjection(cameraFor(engine, s), s.w / s.h), p, s.w, s.h);
    return sp.inFront && sp.x >= s.w * kSideMargin && sp.x <= s.w * (1.0f - kSideMargin) && sp.y >= s.h * kBottomMargin &&
           sp.y <= s.h * (1.0f - kTopMargin);
}

// A thing that must be seen whole: its foot and its top.
struct Thing {
    const char* what;
    Vec3 foot;
    float height;
};

bool whollyInSight(const Engine& engine, ScreenSize s, const Thing& t) {
    return inSight(engine, s, t.foot) && inSight(engine, s, t.foot + Vec3{0, t.height, 0});
}

// The place the hint line names at `m`; null when it names none but the patient.
const char* placeNamed(TutorialMoment m) {
    switch (m) {
        case TutorialMoment::PillsShown:
        case TutorialMoment::FetchPill: return "Hotspot_Pill";
        case TutorialMoment::GoToDesk:
        case TutorialMoment::StepBackOnDesk:
        case TutorialMoment::AtDesk: return "Hospital/CashDesk";
        default: return nullptr;
    }
}
bool namesAPlace(TutorialMoment m) { return m != TutorialMoment::PatientComing && m != TutorialMoment::Over; }

// A first game from an empty folder, played by the bot at a person's pace on a screen of `s`.
struct FirstGame {
    app::GameSession session;
    app::bot::Autoplay bot;
    const Misc_TutorialHint* hint = nullptr;
    ObjectRef patient;  // the first one to lie down: the one the tutorial treats

    explicit FirstGame(ScreenSize s) {
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = test::freshDir("portrait_framing");
        options.headless = true;
        std::string error;
        EXPECT_TRUE(session.open(options, &error)) << error;
        session.engine.input.screenWidth = s.w;
        session.engine.input.screenHeight = s.h;
        session.start();
        bot.printLines = false;
        bot.setPace(app::bot::Pace::Human());
        hint = session.engine.scene.findComponent<Misc_TutorialHint>();
    }
    Engine& engine() { return session.engine; }
    void frame() {
        bot.apply(session);
        session.frame(1.0 / 60.0);
        if (patient.get()) return;
        for (Component* c : session.engine.scene.components())
            if (auto* p = dynamic_cast<Controller_Customer*>(c); p && p->currentCustomerStatus == ECustomerStatus::RESTORATION) {
                patient = &p->object();
                return;
            }
    }
};

// What the hint line names now, with the player, who is always there: in the tutorial the
// patient it treats (until, paid, it walks out) and the dispenser or desk; after it, with
// `goals`, the next goal's patient, dispenser or desk. Empty while it names nothing (or
// something to buy).
std::vector<Thing> namedNow(FirstGame& game, const GameObject& player, bool goals) {
    const Scene& scene = game.engine().scene;
    std::vector<Thing> things{{"the player", player.position() - Vec3{0, 1.0f, 0}, 1.9f}};
    const TutorialMoment m = game.hint->moment();
    if (m == TutorialMoment::Over) {
        if (!goals) return {};
        const Misc_NextGoal* next = game.hint->nextGoal.get();
        const GameObject* t = next ? next->target().get() : nullptr;
        // The line takes the goal's words a frame late: judge by what it says.
        if (!t || game.hint->hintLabel->text != next->text()) return {};
        switch (next->kind()) {
            // A patient the next goal names may lie across the room from the pills and the desk;
            // the goal's arrow waits at the screen's edge for it. The places must be in sight.
            case GoalKind::TreatPatient: return {};
            case GoalKind::FetchItem: things.push_back({"the dispenser", t->position(), 1.1f}); break;
            case GoalKind::CollectMoney:
            case GoalKind::StaffDesk: things.push_back({"the desk", t->position(), 1.1f}); break;
            default: return {};
        }
        return things;
    }
    if (!namesAPlace(m)) return {};
    if (const GameObject* p = game.patient.get())
        if (const auto* c = p->getComponent<Controller_Customer>(); c && c->currentCustomerStatus != ECustomerStatus::WALKING_TO_EXIT)
            things.push_back({"the patient", p->position(), 1.0f});
    if (const char* place = placeNamed(m)) {
        const GameObject* o = scene.find(place);
        EXPECT_NE(o, nullptr) << place;
        if (o) things.push_back({place, o->position(), 1.1f});
    }
    return things;
}

// Every frame of the first minute: who must be seen, and whether they are. The tutorial on every
// screen shape; the next goals after it on the upright phone, whose view reaches furthest ahead
// (a sideways one shows little of the room's depth, and its arrow waits at the edge instead).
TEST(PortraitFraming, WhileTheHintNamesAPlaceThePlayerThePatientAndThePlaceAreInSight) {
    for (const ScreenSize s : kScreens) {
        SCOPED_TRACE(s.name);
        FirstGame game(s);
        ASSERT_NE(game.hint, nullptr);
        const GameObject* player = game.engine().scene.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        int tutorialFrames = 0, goalFrames = 0, misses = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            game.frame();
            const std::vector<Thing> things = namedNow(game, *player, s.w < s.h);
            if (things.empty()) continue;
            ++(game.hint->moment() == TutorialMoment::Over ? goalFrames : tutorialFrames);
            for (const Thing& t : things)
                if (!whollyInSight(game.engine(), s, t) && ++misses <= 5)
                    ADD_FAILURE() << t.what << " is out of sight at " << game.engine().time.frameTime << " s while the hint says \""
                                  << game.hint->hintLabel->text << "\"";
        }
        EXPECT_EQ(game.engine().prefs.getInt("GAME_INFO_TUTORIAL"), 4) << "the tutorial never ended";
        EXPECT_GT(tutorialFrames, 60 * 10) << "the tutorial hardly named a place";
        if (s.w < s.h) {
            EXPECT_GT(goalFrames, 60 * 5) << "the next goals hardly named a place";
        }
        EXPECT_EQ(misses, 0) << "things out of sight, counted frame by frame, over " << tutorialFrames + goalFrames << " frames on "
                             << s.name;
    }
}

// The street before the entrance, both pavements included, covers at most a fifth of the first
// frame of a first game held upright: the ground each pixel sees, walls and all left out (so
// the street's share can only be overstated).
TEST(PortraitFraming, TheStreetTakesAtMostAFifthOfTheFirstFrame) {
    FirstGame game(kUpright);
    game.frame();
    const auto* town = game.engine().scene.findComponent<Misc_Surroundings>();
    ASSERT_NE(town, nullptr);
    const GroundRect street = town->street();
    ASSERT_GT(street.depth(), 0.0f);
    const ScreenSize s = kUpright;
    const Mat4 viewProj = gfx::viewProjection(cameraFor(game.engine(), s), s.w / s.h);
    int onStreet = 0, samples = 0;
    for (float y = 1.0f; y < s.h; y += 2.0f)
        for (float x = 1.0f; x < s.w; x += 2.0f) {
            ++samples;
            Vec3 from, along;
            screenToRay(viewProj, x, y, s.w, s.h, &from, &along);
            if (along.y >= -1e-4f) continue;
            const float groundY = SurroundingsPlan{}.groundY;
            const Vec3 ground = from + along * ((groundY - from.y) / along.y);
            onStreet += street.contains(ground);
        }
    const double share = static_cast<double>(onStreet) / samples;
    EXPECT_LE(share, 0.20) << "the street fills " << share * 100.0 << "% of the first frame";
}

}  // namespace
}  // namespace wr::game
