#include "game/presentation/Misc_Affordable.h"

#include <cmath>
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::game {

namespace {
constexpr Color kShortPrice{1.0f, 0.32f, 0.30f, 1.0f};
constexpr float kPulseHz = 1.4f;
constexpr float kPulseGrowth = 0.07f;  // share of the size added at the pulse's peak

void setShownIfChanged(const ObjectRef& o, bool shown) {
    if (GameObject* g = o.get(); g && g->activeSelf() != shown) g->setActive(shown);
}

MeshRenderer* meshOf(const ObjectRef& o) {
    GameObject* g = o.get();
    return g ? g->getComponent<MeshRenderer>() : nullptr;
}
}  // namespace

void Misc_Affordable::onStart() {
    if (Label* l = priceLabel.get()) {
        priceColor_ = l->color;
        // A zone selling upgrade steps says what a step costs in this level, whatever its label was made with.
        if (priceFromUpgrades && !button.get()) l->text = std::to_string(Price());
    }
    if (const Button* b = button.get()) buttonColor_ = b->color;
    dimmed_.clear();
    for (const ObjectRef& o : dim) dimmed_.push_back({meshOf(o) ? meshOf(o)->material : std::string{}, {}});
    pulsed_.clear();
    for (const ObjectRef& o : pulse) pulsed_.push_back(o.get() ? o.get()->localScale() : Vec3{1.0f, 1.0f, 1.0f});
    onLate();
}

int Misc_Affordable::Price() const {
    if (const Manager_Hotspot* h = hotspot.get()) return h->hotspotPrice;
    if (priceFromUpgrades) return PriceOf(*FindByBotName("BTN_Stack"), Manager_Game::Instance, 0, price);
    return price;
}

void Misc_Affordable::onLate() {
    const Manager_Game* game = Manager_Game::Instance;
    // A key the catalogue knows is bought as its row says; any other key once it is not 0.
    const Purchasable* row = boughtKey.empty() ? nullptr : FindByStoreKey(boughtKey);
    const bool stored = row ? IsBought(*row, engine().prefs) : !boughtKey.empty() && engine().prefs.getInt(boughtKey) != 0;
    const bool bought = stored || (button.get() && !button.get()->interactable);
    const int money = game ? game->Currency : 0;
    look_ = bought ? Look::Bought : money >= Price() ? Look::Affordable : Look::Short;

    setShownIfChanged(coin, look_ != Look::Bought);
    if (Label* l = priceLabel.get()) {
        if (l->object().activeSelf() != (look_ != Look::Bought)) l->object().setActive(look_ != Look::Bought);
        l->color = look_ == Look::Short ? kShortPrice : priceColor_;
    }
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(engine().time.frameTime) * kPulseHz * 6.2831853f);
    if (Button* b = button.get()) {
        Color c = buttonColor_;
        if (look_ != Look::Affordable) {
            // Greyed toward the panel behind, still readable.
            const float grey = (c.r + c.g + c.b) / 3.0f;
            c = {grey * 0.55f + c.r * 0.15f, grey * 0.55f + c.g * 0.15f, grey * 0.55f + c.b * 0.15f, c.a};
        } else {
            const float glow = 0.22f * wave;
            c = {c.r + (1.0f - c.r) * glow, c.g + (1.0f - c.g) * glow, c.b + (1.0f - c.b) * glow, c.a};
        }
        b->color = c;
    }
    for (std::size_t i = 0; i < dim.size() && i < dimmed_.size(); ++i)
        if (MeshRenderer* r = meshOf(dim[i])) {
            const std::string& want = look_ == Look::Affordable || dimMaterial.empty() ? dimmed_[i].material : dimMaterial;
            if (r->material != want) r->material = want;
        }
    const float grow = look_ == Look::Affordable ? 1.0f + kPulseGrowth * wave : 1.0f;
    for (std::size_t i = 0; i < pulse.size() && i < pulsed_.size(); ++i)
        if (GameObject* o = pulse[i].get()) o->setLocalScale({pulsed_[i].x * grow, pulsed_[i].y, pulsed_[i].z * grow});
}

void describe(TypeBuilder<Misc_Affordable>& type) {
    using M = Misc_Affordable;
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
        .shown<int>("look", [](const M& m) { return static_cast<int>(m.look()); });
}

}  // namespace wr::game
