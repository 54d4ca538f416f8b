/*
 * Runs the navigation phase, in which data flows from objects to crowd and back. A step rebuilds a
 * dirty surface, feeds each attached agent's position, parameters and destination to the crowd,
 * advances it, then writes places and headings to the objects. An agent's synced_ holds the object
 * position last agreed with the crowd, so a horizontal difference means other code moved the
 * object. Its listed_ is its slot in attached_, which join and leave keep in step.
 */
#include "platform/nav/scene_navigation.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/safe_text.h"
#include "platform/nav/nav_mesh_build.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_heading.h"

namespace wr {
namespace {

// Closer than this (units, horizontally) the object still stands where navigation left it.
constexpr float kMovedEpsilon = 1e-4f;

// Height is left out because snap never changes it: raising an object straight up does not trigger
// a warp.
bool movedFlat(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) > kMovedEpsilon || std::fabs(a.z - b.z) > kMovedEpsilon;
}

// Height is not copied, so each agent keeps the AgentParams default of 2 units.
nav::AgentParams paramsOf(const NavAgent& a) {
    nav::AgentParams p;
    p.radius = a.radius;
    p.speed = a.speed;
    p.acceleration = a.acceleration;
    p.angularSpeed = a.angularSpeed;
    p.stoppingDistance = a.stoppingDistance;
    return p;
}

bool sameParams(const nav::AgentParams& a, const nav::AgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed &&
           a.acceleration == b.acceleration && a.angularSpeed == b.angularSpeed &&
           a.stoppingDistance == b.stoppingDistance;
}

// Where on the surface to look for the agent: straight below its pivot.
Vec3 probe(const NavAgent& a) {
    // With the pivot at y = 1.5 and a baseOffset of 1, the search starts at y = 0.5.
    const Vec3 p = a.object().position();
    return {p.x, p.y - a.baseOffset, p.z};
}

}  // namespace

SceneNavigation::SceneNavigation(nav::NavBuildSettings build, nav::NavCrowdSettings crowd)
    : settings_(build), crowd_(surface_, crowd) {}

SceneNavigation* SceneNavigation::of(Engine& engine) {
    // Asked by every agent every step: the exact type is one pointer compare, a cast walks the tree.
    FrameSystem* n = engine.navigation;
    // The null test must come first, since typeid on a dereferenced null pointer throws; null then
    // falls through to the cast, which returns null.
    if (n && typeid(*n) == typeid(SceneNavigation)) return static_cast<SceneNavigation*>(n);
    return dynamic_cast<SceneNavigation*>(n);
}

nav::NavBuildInput SceneNavigation::gather(const Scene& scene) const {
    nav::NavBuildInput in;
    in.settings = settings_;
    for (Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* f = dynamic_cast<NavFloor*>(c)) in.floors.push_back(f->worldBox());
        else if (auto* o = dynamic_cast<NavObstacle*>(c)) in.obstacles.push_back(o->worldBox());
    }
    return in;
}

bool SceneNavigation::checkSize(const Scene& scene, std::string* error) const {
    std::vector<nav::NavBox> boxes;
    std::vector<const NavFloor*> floors;
    for (Component* c : scene.components())
        if (auto* f = dynamic_cast<NavFloor*>(c)) {
            floors.push_back(f);
            // Both lists grow together, so boxes[i] belongs to floors[i] and an index found below
            // can name its object.
            boxes.push_back(f->worldBox());
        }
    const nav::GridSize all = nav::gridSizeOf(boxes, settings_);
    const std::string why = nav::gridTooLarge(all);
    if (why.empty()) return true;
    // To name: for a grid too wide, the floor farthest from where most of the floor is whose
    // removal lets the rest fit (else the farthest); for floors piled up, the largest.
    double cx = 0.0, cz = 0.0, weight = 0.0;
    for (const nav::NavBox& b : boxes) {
        // The weight is proportional to floor area, and the minimum keeps a flat box from adding
        // zero. A 10 x 10 half-extent floor at x = 0 and a 1 x 1 one at x = 100 put the centre
        // near x = 1, so the small one counts as far away.
        const double w = std::max(1e-6, static_cast<double>(b.halfExtents.x) * b.halfExtents.z);
        cx += w * b.center.x, cz += w * b.center.z, weight += w;
    }
    cx /= weight, cz /= weight;
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto away = [&](std::size_t i) { return std::hypot(boxes[i].center.x - cx, boxes[i].center.z - cz); };
    const auto own = [&](std::size_t i) { return nav::gridSizeOf({boxes[i]}, settings_).floorCells; };
    std::size_t worst = 0;
    if (all.cells > nav::kMaxGridCells) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return away(a) > away(b); });
        worst = order[0];
        // Each try sizes the whole set again without one floor, so tries stop at 64; if none fits,
        // the farthest stays named.
        for (std::size_t k = 0; k < order.size() && k < 64; ++k) {
            std::vector<nav::NavBox> rest = boxes;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(order[k]));
            if (nav::gridSizeOf(rest, settings_).cells <= nav::kMaxGridCells) {
                worst = order[k];
                break;
            }
        }
    } else {
        for (std::size_t i = 1; i < boxes.size(); ++i)
            if (own(i) > own(worst)) worst = i;
    }
    if (error) *error = "NavFloor of \"" + shownName(floors[worst]->object().path(), 160) + "\": " + why;
    return false;
}

bool SceneNavigation::rebuild(Engine& engine) {
    // Cleared before building, so a failed build is not retried each frame but waits for the next
    // markDirty or direct call.
    dirty_ = false;
    const nav::NavBuildInput in = gather(engine.scene);
    if (in.floors.empty()) {
        surface_.clear();
        return true;
    }
    std::string error;
    if (surface_.build(in, &error)) {
        lastError_.clear();
        return true;
    }
    if (error != lastError_) engine.log.write(error);  // once, not every rebuild
    lastError_ = error;
    return false;
}

void SceneNavigation::navigationStep(Engine& engine, float dt) {
    if (dirty_) rebuild(engine);
    if (!adopted_) adopt(engine.scene);
    // Both loops walk this copy, so agents joining or leaving attached_ midway cannot upset the
    // iteration.
    live_.assign(attached_.begin(), attached_.end());
    for (NavAgent* a : live_) {
        follow(*a);
        pushParams(*a);
        // Repeating an unchanged destination is free; a failed one is asked for again.
        if (a->steering_) crowd_.setDestination(a->id_, a->destination);
    }
    // Runs between the loops so that the crowd moves with the current input of all agents, not
    // just the first few.
    crowd_.update(dt);
    for (NavAgent* a : live_) {
        if (!crowd_.isOnSurface(a->id_)) continue;
        snap(*a);
        turn(*a, dt);
    }
}

void SceneNavigation::adopt(const Scene& scene) {
    // Agents already listed are skipped below, as attaching them again would reset steering_.
    adopted_ = true;
    // Once only: from now on agents join and leave as they are switched on and off.
    for (Component* c : scene.components())
        if (auto* a = dynamic_cast<NavAgent*>(c); a && a->isActiveAndEnabled() && a->listed_ == NavAgent::kNotListed)
            attach(*a);
}

void SceneNavigation::join(NavAgent& a) {
    if (a.listed_ != NavAgent::kNotListed) return;
    a.listed_ = attached_.size();
    attached_.push_back(&a);
}

void SceneNavigation::leave(NavAgent& a) {
    if (a.listed_ == NavAgent::kNotListed) return;
    // Swap-remove keeps leaving constant-time with a thousand patients.
    NavAgent* last = attached_.back();
    // With A, B, C, D listed, removing B puts D in slot 1 and sets its listed_ to 1. When the
    // leaver is itself last, these lines write to it, so its kNotListed mark must come after them.
    attached_[a.listed_] = last;
    last->listed_ = a.listed_;
    attached_.pop_back();
    a.listed_ = NavAgent::kNotListed;
}

// An agent switched on again still has its crowd entry, which is updated and enabled; otherwise a
// new one is added. Either way it does not steer at first.
void SceneNavigation::attach(NavAgent& a) {
    join(a);
    a.pushed_ = paramsOf(a);
    a.steering_ = false;
    if (crowd_.contains(a.id_)) {
        crowd_.setParams(a.id_, a.pushed_);
        crowd_.setEnabled(a.id_, true, probe(a));
    } else {
        a.id_ = crowd_.addAgent(probe(a), a.pushed_);
    }
    // Set even when the agent finds no surface, so follow compares against the current position
    // rather than a stale one.
    a.synced_ = a.object().position();
    if (crowd_.isOnSurface(a.id_)) snap(a);
}

// Keeps id_, unlike remove, so that attach can revive the same crowd entry.
void SceneNavigation::detach(NavAgent& a) {
    leave(a);
    a.steering_ = false;
    crowd_.setEnabled(a.id_, false, probe(a));
}

void SceneNavigation::remove(NavAgent& a) {
    leave(a);
    crowd_.removeAgent(a.id_);
    a.id_ = {};
    a.steering_ = false;
}

bool SceneNavigation::steer(NavAgent& a) {
    // Picks up a move made since the last step first, so the route starts where the object now
    // stands.
    follow(a);
    return crowd_.setDestination(a.id_, a.destination);
}

bool SceneNavigation::warp(NavAgent& a) {
    const bool placed = crowd_.warp(a.id_, probe(a));
    // Recorded even if placing failed; otherwise follow would warp again every step though the
    // object had not moved.
    a.synced_ = a.object().position();
    if (placed) snap(a);
    return placed;
}

void SceneNavigation::follow(NavAgent& a) {
    if (movedFlat(a.object().position(), a.synced_)) warp(a);
}

void SceneNavigation::pushParams(NavAgent& a) {
    const nav::AgentParams p = paramsOf(a);
    // Compares with what was last sent, so the crowd hears only of edited fields.
    if (sameParams(p, a.pushed_)) return;
    a.pushed_ = p;
    crowd_.setParams(a.id_, p);
}

void SceneNavigation::snap(NavAgent& a) {
    GameObject& o = a.object();
    const Vec3 at = crowd_.position(a.id_);
    o.setPosition({at.x, o.position().y, at.z});
    // Read back from the object rather than taken from the crowd, so rounding in setPosition is
    // not mistaken for a move.
    a.synced_ = o.position();
}

void SceneNavigation::turn(NavAgent& a, float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    GameObject& o = a.object();
    o.setRotation(nav::turnTowardVelocity(o.rotation(), crowd_.velocity(a.id_), a.angularSpeed, dt));
}

}  // namespace wr
