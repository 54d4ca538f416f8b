/*
 * Builds the scene that the camera tests share. The constructor writes the stored values, creates
 * the objects and wires them into the follower and the game manager, and only then places them, so
 * code that runs on placement or in the first frame finds its references set. It leaves running
 * that first frame to the test. Afterwards advanceTo plays the part of a game event that moves the
 * tutorial on, and the small queries read the live state.
 */
#pragma once
// The small ward with a camera follower: four markers, the direction arrow, the drag hint and the
// remove-items button on the game manager. The stored tutorial step is set before the first frame.
#include <vector>

#include "game/core/prefs_keys.h"
#include "game/presentation/Camera_Follow.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/support/ward.h"

namespace wr::game::test {

inline const Vec3 kMarkerAt[4] = {{-6, 1, 6}, {-10, 1, 2}, {6, 1, 6}, {-8, 1, -4}};

struct CameraWard {
    Ward w;
    // These pointers refer to objects created in the scene of w and do not own them. A test that
    // destroys one through the scene must not use its pointer afterwards.
    GameObject* cam = nullptr;
    Camera_Follow* follow = nullptr;
    std::vector<GameObject*> markers;
    GameObject* arrow = nullptr;
    LookAtTarget_PlayerInfo* pointer = nullptr;
    GameObject* dragHint = nullptr;
    GameObject* removeButton = nullptr;

    explicit CameraWard(int step) {
        Scene& s = w.scene;
        w.engine.prefs.setInt(keys::GameInfoTutorial, step);
        w.engine.prefs.setInt(keys::PlayerHandItemLimit, 3);
        GameObject& root = s.createObject("Markers");
        for (int k = 0; k < 4; ++k) {
            GameObject& m = s.createObject("Marker_" + std::to_string(k), &root);
            m.setPosition(kMarkerAt[k]);
            // Markers start off, so markersShown reports just those that were switched on later.
            m.setActive(false);
            markers.push_back(&m);
        }
        arrow = &s.createObject("Arrow");
        pointer = &arrow->addComponent<LookAtTarget_PlayerInfo>("LookAtTarget_PlayerInfo");
        dragHint = &s.createObject("DragHint");
        dragHint->setActive(false);
        removeButton = &s.createObject("Remove");
        removeButton->setActive(false);
        w.game->Tutorial_Object = dragHint;
        w.game->BTN_Remove_ITEM = removeButton;
        w.game->PlayerInfo_ArrowDir_Obj = arrow;
        // Differs from the stored limit of 3, so a test can tell when the stored value has been
        // loaded.
        w.game->P_Hand_ITEM_LIMIT = 1;

        cam = &s.createObject("Camera");
        cam->setTag("MainCamera");
        follow = &cam->addComponent<Camera_Follow>("Camera_Follow");
        follow->offset = {0, 15, -15};
        follow->Player_Target = w.playerObj;
        // The index in this list is the marker number k, the same one that followsMarker takes.
        for (GameObject* m : markers) follow->All_Tutorial_Obj.emplace_back(m);
        s.place(root);
        s.place(*cam);
        s.place(*arrow);
        s.place(*dragHint);
        s.place(*removeButton);
    }

    int step() const { return w.engine.prefs.getInt(keys::GameInfoTutorial); }
    bool moverOn() const { return w.playerObj->getComponent<CharacterMover>()->isEnabled(); }
    // k must be 0 to 3, as the index is not checked. A null target gives false.
    bool followsMarker(int k) const { return follow->target.get() == markers[static_cast<std::size_t>(k)]; }
    bool followsPlayer() const { return follow->target.get() == w.playerObj; }
    std::vector<bool> markersShown() const {
        std::vector<bool> out;
        for (GameObject* m : markers) out.push_back(m->activeSelf());
        return out;
    }
    /// Stores `step` and makes the call an advancing site makes.
    void advanceTo(int step) {
        // Stored before the call, so code that reads the step during the call already sees the new
        // one.
        w.engine.prefs.setInt(keys::GameInfoTutorial, step);
        follow->BT_Camera_Follow_To_Info_Target(step);
    }
};

}  // namespace wr::game::test
