/*
 * Redraws an offer in the late step from three inputs: the money, the price still to pay and
 * whether it is bought. onStart first records the original colours, materials, scales and lock
 * place; onLate then derives what it draws from those records, so effects do not pile up and can
 * be undone. Quiet overrides the other looks until the offer is bought, and the colour-safe
 * setting changes just the short look. Objects, materials and scales are written only when they
 * differ.
 */
#include "game/presentation/Misc_Affordable.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/ui/image.h"

namespace wr::game {

namespace {
constexpr Color kShortPrice{1.0f, 0.32f, 0.30f, 1.0f};
// One pulse lasts about 0.71 seconds.
constexpr float kPulseHz = 1.4f;
constexpr float kPulseGrowth = 0.07f;  // share of the size added at the pulse's peak
// The settings' colour-safe look (0 or 1): affordability told by shapes as well as colours.
constexpr const char* kColourSafeKey = "A11Y_COLOUR_SAFE";

void setShownIfChanged(const ObjectRef& o, bool shown) {
    if (GameObject* g = o.get(); g && g->activeSelf() != shown) g->setActive(shown);
}

MeshRenderer* meshOf(const ObjectRef& o) {
    GameObject* g = o.get();
    return g ? g->getComponent<MeshRenderer>() : nullptr;
}
}  // namespace

// Must record the originals before the first onLate, which overwrites the same colours, materials
// and scales.
void Misc_Affordable::onStart() {
    if (Label* l = priceLabel.get()) {
        priceColor_ = l->color;
        // A zone selling upgrade steps says what a step costs in this level, whatever its label was made with.
        if (priceFromUpgrades && !button.get()) l->text = std::to_string(Price());
    }
    if (const Button* b = button.get()) buttonColor_ = b->color;
    dimmed_.clear();
    // An object without a mesh still gets an entry, because onLate pairs dim and dimmed_ by index.
    for (const ObjectRef& o : dim) dimmed_.push_back({meshOf(o) ? meshOf(o)->material : std::string{}, {}});
    pulsed_.clear();
    // A missing object gets a unit scale as a placeholder, so the indices of pulse and pulsed_
    // stay matched.
    for (const ObjectRef& o : pulse) pulsed_.push_back(o.get() ? o.get()->localScale() : Vec3{1.0f, 1.0f, 1.0f});
    if (GameObject* l = lock.get()) {
        lockHome_.position = l->position();
        if (const Image* i = l->getComponent<Image>()) lockHome_ = {l->position(), i->offset, i->size};
    }
    // Draws the right look at once instead of leaving the scene's own look until the next late
    // step.
    onLate();
}

bool Misc_Affordable::Bought() const {
    // A key the catalogue knows is bought as its row says; any other key once it is not 0.
    const Purchasable* row = boughtKey.empty() ? nullptr : FindByStoreKey(boughtKey);
    const bool stored = row ? IsBought(*row, engine().prefs) : !boughtKey.empty() && engine().prefs.getInt(boughtKey) != 0;
    // A button that cannot be pressed counts as bought whatever the store says.
    return stored || (button.get() && !button.get()->interactable);
}

void Misc_Affordable::PlaceLock(bool quietLook, bool shortLook) {
    GameObject* l = lock.get();
    if (!l) return;
    // The lock is hidden when neither look wants it, yet it is still sent home below.
    setShownIfChanged(lock, quietLook || shortLook);
    Image* image = l->getComponent<Image>();
    const GameObject* c = coin.get();
    const Image* coinImage = c ? c->getComponent<Image>() : nullptr;
    // Quiet wins over short, and a coin without an image cannot lend its place; the lock then
    // stays at home.
    const bool onCoin = shortLook && !quietLook && coinImage;
    // Placed where it stands already (nothing under it or the coin moved since): left be, so
    // the lock's subtree keeps its cached world poses.
    const std::uint64_t coinStamp = onCoin ? c->worldStamp() : 0;
    // The stamps reveal movement by anyone since the last call. Off the coin its stamp is held at
    // 0, so a moving coin does not cause the lock to be placed again.
    const bool placed = lockPlaced_.lock == l && lockPlaced_.onCoin == onCoin &&
                        lockPlaced_.lockStamp == l->worldStamp() && lockPlaced_.coinStamp == coinStamp;
    if (onCoin) {
        if (!placed) l->setPosition(c->position());
        // Copied on each call, outside the placed test, because the stamps are compared for
        // position alone.
        if (image) {
            image->offset = coinImage->offset;
            image->size = coinImage->size;
        }
    } else {
        if (!placed) l->setPosition(lockHome_.position);
        if (image) {
            image->offset = lockHome_.offset;
            image->size = lockHome_.size;
        }
    }
    // The lock's stamp is read after the move, so this method's own move is not taken for someone
    // else's next time.
    if (!placed) lockPlaced_ = {l, onCoin, l->worldStamp(), coinStamp};
}

// A pad's remaining price comes first, then the upgrade price, then the fixed one. The upgrade
// case needs a BTN_Stack row in the catalogue, since the result is dereferenced directly.
int Misc_Affordable::Price() const {
    if (const Manager_Hotspot* h = hotspot.get()) return h->hotspotPrice;
    if (priceFromUpgrades) return PriceOf(*FindByBotName("BTN_Stack"), Manager_Game::Instance, 0, price);
    return price;
}

void Misc_Affordable::onLate() {
    const Manager_Game* game = Manager_Game::Instance;
    const int money = game ? game->Currency : 0;
    // Bought is tested before money. Having exactly the price is enough: 50 covers 50, while 49 is
    // short. Without a game manager money is 0.
    look_ = Bought() ? Look::Bought : money >= Price() ? Look::Affordable : Look::Short;
    drawnQuiet_ = quiet && look_ != Look::Bought;
    const bool safeShort = !drawnQuiet_ && look_ == Look::Short && engine().prefs.getInt(kColourSafeKey) == 1;
    // The lock stands in for the coin only where there is a lock to show.
    const bool lockForCoin = safeShort && lock.get();

    const bool priced = look_ != Look::Bought && !drawnQuiet_;
    setShownIfChanged(coin, priced && !lockForCoin);
    // The coin may have just been hidden, but its position and image still tell the lock where to
    // go.
    PlaceLock(drawnQuiet_, lockForCoin);
    for (const ObjectRef& o : words) setShownIfChanged(o, !drawnQuiet_);
    for (const ObjectRef& o : fill) setShownIfChanged(o, !drawnQuiet_ && !safeShort);
    for (const ObjectRef& o : shortMarks) setShownIfChanged(o, safeShort);
    if (Label* l = priceLabel.get()) {
        if (l->object().activeSelf() != priced) l->object().setActive(priced);
        // Set back from the recorded colour, so the red goes as soon as the money suffices.
        l->color = look_ == Look::Short ? kShortPrice : priceColor_;
    }
    // Shifts the sine from -1..1 to 0..1, so the pulse grows from the original size and never
    // shrinks below it. The button's glow uses the same wave and stays in time with the pads.
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(engine().time.frameTime) * kPulseHz * 6.2831853f);
    if (Button* b = button.get()) {
        Color c = buttonColor_;
        if (look_ != Look::Affordable) {
            // Greyed toward the panel behind, still readable.
            const float grey = (c.r + c.g + c.b) / 3.0f;
            // Mostly the average brightness with a little of the own hue: pure red (1, 0, 0)
            // becomes about (0.33, 0.18, 0.18), and white becomes 0.7 grey. Alpha is kept.
            c = {grey * 0.55f + c.r * 0.15f, grey * 0.55f + c.g * 0.15f, grey * 0.55f + c.b * 0.15f, c.a};
        } else {
            // At the peak a channel goes 22 percent of the way to white, so 0.5 becomes 0.61.
            const float glow = 0.22f * wave;
            c = {c.r + (1.0f - c.r) * glow, c.g + (1.0f - c.g) * glow, c.b + (1.0f - c.b) * glow, c.a};
        }
        b->color = c;
    }
    // Both sizes are checked because dim is public and may have grown since onStart recorded it.
    for (std::size_t i = 0; i < dim.size() && i < dimmed_.size(); ++i)
        if (MeshRenderer* r = meshOf(dim[i])) {
            const std::string& dimmed = dimMaterial.empty() ? dimmed_[i].material : dimMaterial;
            // Quiet comes first if it has a material, then the original while affordable, then the
            // dimmed one. With no dimMaterial the original is used for that too.
            const std::string& want = drawnQuiet_ && !quietMaterial.empty() ? quietMaterial
                                      : look_ == Look::Affordable             ? dimmed_[i].material
                                                                              : dimmed;
            if (r->material != want) r->material = want;
        }
    const float grow = look_ == Look::Affordable && !drawnQuiet_ ? 1.0f + kPulseGrowth * wave : 1.0f;
    for (std::size_t i = 0; i < pulse.size() && i < pulsed_.size(); ++i)
        if (GameObject* o = pulse[i].get()) {
            // Grows sideways but not in height: a width of 2 peaks at 2.14. When not pulsing, grow
            // is 1 and the recorded size returns.
            const Vec3 scale{pulsed_[i].x * grow, pulsed_[i].y, pulsed_[i].z * grow};
            const Vec3 now = o->localScale();
            // Compared exactly (Vec3's == allows a little): a still pad moves nothing.
            if (now.x != scale.x || now.y != scale.y || now.z != scale.z) o->setLocalScale(scale);
        }
}

void describe(TypeBuilder<Misc_Affordable>& type) {
    using M = Misc_Affordable;
    // The quiet flag is not listed, as it is set by other code while the game runs; look is shown
    // as its number, with 0 for affordable, 1 for short and 2 for bought.
    type.field("hotspot", &M::hotspot)
        .field("price", &M::price)
        .field("priceFromUpgrades", &M::priceFromUpgrades)
        .field("boughtKey", &M::boughtKey)
        .field("button", &M::button)
        .field("priceLabel", &M::priceLabel)
        .field("coin", &M::coin)
        .field("pulse", &M::pulse)
        .field("dim", &M::dim)
        .field("dimMaterial", &M::dimMaterial, kFieldMaterial)
        .field("lock", &M::lock)
        .field("words", &M::words)
        .field("fill", &M::fill)
        .field("shortMarks", &M::shortMarks)
        .field("quietMaterial", &M::quietMaterial, kFieldMaterial)
        .shown<int>("look", [](const M& m) { return static_cast<int>(m.look()); });
}

}  // namespace wr::game
