#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace wr::game {

class Manager_Hotspot;

/// Shows at a glance whether the money covers a price: short, the thing is dimmed and its
/// price turns red; covered, it pulses; bought (or its last step taken) it shows no price.
/// Drawing only: what can be pressed or paid stays as the game's rules say.
class Misc_Affordable : public Component {
public:
    Ref<Manager_Hotspot> hotspot;    ///< a purchase pad: its price still to pay
    int price = 0;                   ///< a fixed price (a hire, the wax treatment)
    bool priceFromUpgrades = false;  ///< the upgrade steps' price
    std::string boughtKey;           ///< an integer flag that, once set, means bought
    Ref<Button> button;              ///< a dialog button: not interactable means its last step is taken
    Ref<Label> priceLabel;
    ObjectRef coin;
    std::vector<ObjectRef> pulse;    ///< scaled gently while the price is covered
    std::vector<ObjectRef> dim;      ///< drawn in `dimMaterial` while it is not
    std::string dimMaterial;

    Misc_Affordable() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

    enum class Look { Affordable, Short, Bought };
    Look look() const { return look_; }

private:
    struct Remembered {
        std::string material;
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };
    int Price() const;

    Look look_ = Look::Short;
    Color priceColor_{};
    Color buttonColor_{};
    std::vector<Remembered> dimmed_;
    std::vector<Vec3> pulsed_;
};

}  // namespace wr::game
