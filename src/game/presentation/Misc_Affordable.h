#pragma once
#include <cstdint>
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
/// Quiet (out of focus, see Misc_OfferFocus) it is a faint outline with a small lock and no
/// price or words. With the colour-safe setting a short price also has the lock in place of
/// its coin, loses its fill (only the dashed rim is left) and shows its dashed frame; a covered
/// one keeps its coin and pulses. Drawing only: what can be
/// pressed or paid stays as the game's rules say.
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
    ObjectRef lock;                  ///< the lock: centred while quiet, in the coin's place when colour-safe short
    std::vector<ObjectRef> words;    ///< what it sells: hidden while quiet
    std::vector<ObjectRef> fill;     ///< hidden while quiet and while colour-safe short
    std::vector<ObjectRef> shortMarks;  ///< shown only while colour-safe short (a dashed frame)
    std::string quietMaterial;       ///< `dim` drawn in this while quiet
    bool quiet = false;              ///< set by Misc_OfferFocus; ignored once bought

    Misc_Affordable() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

    enum class Look { Affordable, Short, Bought };
    Look look() const { return look_; }
    /// Drawn as a quiet outline this frame.
    bool drawnQuiet() const { return drawnQuiet_; }
    /// The price still to pay.
    int Price() const;
    /// Bought, or its last step taken.
    bool Bought() const;

private:
    struct Remembered {
        std::string material;
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };
    struct LockHome {
        Vec3 position{};
        Vec3 offset{};
        Vec3 size{};
    };
    void PlaceLock(bool quietLook, bool shortLook);
    // Where PlaceLock last put the lock, and the world stamps of the lock and the coin then.
    struct LockPlaced {
        const GameObject* lock = nullptr;
        bool onCoin = false;
        std::uint64_t lockStamp = 0;
        std::uint64_t coinStamp = 0;
    };
    LockPlaced lockPlaced_;

    Look look_ = Look::Short;
    bool drawnQuiet_ = false;
    LockHome lockHome_;
    Color priceColor_{};
    Color buttonColor_{};
    std::vector<Remembered> dimmed_;
    std::vector<Vec3> pulsed_;
};

}  // namespace wr::game
