#pragma once
// The navigation phase of the frame: one walkable surface for the level, built from its floor
// and obstacle markers, and one crowd holding every switched-on NavAgent.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_surface.h"

namespace wr {

class NavAgent;

class SceneNavigation final : public FrameSystem {
public:
    explicit SceneNavigation(nav::NavBuildSettings build = {}, nav::NavCrowdSettings crowd = {});

    /// The engine's navigation system when it is a SceneNavigation, else null.
    static SceneNavigation* of(Engine& engine);

    /// Rebuilds if asked to, steers, moves the crowd by `dt` seconds and writes positions and headings back.
    void navigationStep(Engine& engine, float dt) override;

    /// Builds the surface now from every active NavFloor minus every active NavObstacle; with no floor the
    /// surface is dropped. On failure the old surface stays, one line goes to the log and false is returned.
    bool rebuild(Engine& engine);
    /// The walkable geometry changed: the next navigation phase rebuilds.
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    /// Whether every NavFloor of the scene, switched on or not, fits one build's memory bound;
    /// false with a line naming the floor that reaches furthest out (or the largest) otherwise.
    bool checkSize(const Scene& scene, std::string* error) const;
    /// The boxes a rebuild would use now.
    nav::NavBuildInput gather(const Scene& scene) const;

    const nav::NavSurface& surface() const { return surface_; }
    const nav::NavCrowd& crowd() const { return crowd_; }
    /// Agents switched on in the scene: the only ones each navigation phase walks.
    std::size_t agentsWalked() const { return attached_.size(); }
    /// Every switched-on agent, in no particular order.
    const std::vector<NavAgent*>& agents() const { return attached_; }

    // Called by NavAgent.
    void attach(NavAgent& agent);       ///< switched on: joins the crowd at the surface point under it
    void detach(NavAgent& agent);       ///< switched off: leaves the crowd, the object stays where it is
    void remove(NavAgent& agent);       ///< destroyed
    bool steer(NavAgent& agent);        ///< sends it to its destination
    bool warp(NavAgent& agent);         ///< re-places it where its object now is

private:
    void follow(NavAgent& agent);      // the object was moved by game code: the agent goes with it
    void pushParams(NavAgent& agent);
    void snap(NavAgent& agent);        // object x, z = the agent's place on the surface
    void turn(NavAgent& agent, float dt);
    void join(NavAgent& agent);   // onto the list of agents walked
    void leave(NavAgent& agent);
    void adopt(const Scene& scene);  // agents switched on before this system was there

    nav::NavBuildSettings settings_;
    nav::NavSurface surface_;
    nav::NavCrowd crowd_;  // after the surface it walks on
    bool dirty_ = true;
    std::string lastError_;
    bool adopted_ = false;
    std::vector<NavAgent*> attached_;  // every switched-on agent, any order
    std::vector<NavAgent*> live_;  // snapshot for one step, kept to avoid allocating every frame
};

}  // namespace wr
