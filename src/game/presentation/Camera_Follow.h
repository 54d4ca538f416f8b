#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vec3.h"

namespace wr::game {

/// The camera: a smoothed follow at a fixed offset, and during a first game the swings to the
/// tutorial markers and back to the player, who cannot walk while the camera opens on marker 0.
class Camera_Follow : public Component {
public:
    static Camera_Follow* instance;  ///< the last one created
    /// Where the camera opens, from the player for a returning player, from marker 0 in a first game.
    static inline const Vec3 kPlayerStartOffset{0.0f, 15.0f, -15.0f};
    static inline const Vec3 kMarkerStartOffset{0.0f, 30.0f, -20.0f};
    ObjectRef target;                ///< what the camera follows now
    float smoothSpeed = 0.0f;        ///< share of the remaining way covered each physics step, 0..1
    Vec3 offset{};                   ///< camera position relative to the target
    std::vector<ObjectRef> All_Tutorial_Obj;  ///< entry k: the marker of tutorial step k (0 to 3)
    ObjectRef Player_Target;         ///< what the camera follows in normal play

    /// Called with the tutorial step just stored: swings to that step's marker, or ends the tutorial.
    void BT_Camera_Follow_To_Info_Target(int val);

    Camera_Follow() : Component(kPhysicsStep) {}

    void onCreate() override;
    void onStart() override;
    void onPhysics() override;
    void onDestroy() override;

private:
    Routine Wait_For_BackToPlayer();
    Routine Wait_Hide_Drag_Info();
    /// Marker `k`, or null when the list has no such entry.
    GameObject* Marker(int k) const;
    void HideMarkers();
    int TutorialStep() const;
};

}  // namespace wr::game
