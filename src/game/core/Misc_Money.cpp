#include "game/core/Misc_Money.h"

#include <algorithm>

#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "game/core/vibration.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/audio/particle_effect.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace wr::game {

namespace {
constexpr double kAutoCollectDelay = 0.5;  ///< seconds before a new pile may fly
constexpr double kCollectGap = 0.06;       ///< seconds between two collections anywhere in the scene
constexpr float kFlyRange = 4.0f;          ///< piles nearer than this fly to the player, units
constexpr float kFlyRate = 6.0f;           ///< share of the way covered per second
}  // namespace

// Only the player collects: piles heaped on the desk never pair with each other.
void Misc_Money::onCreate() {
    if (const Manager_Game* game = Manager_Game::Instance) hearLayers(physics::layerBit(game->Layers.Player));
}

void Misc_Money::onStart() {
    _target = scene().findWithTag("Player");
    StartRoutine(Wait_AutoCollect_Delay(), "Wait_AutoCollect_Delay");
}

void Misc_Money::onFrame() {
    const GameObject* target = _target.get();
    if (!target || !_IS_Collect) return;
    GameObject& pile = object();
    const Vec3 from = pile.position();
    const Vec3 to = target->position();
    if (distance(from, to) >= kFlyRange) return;
    const float t = std::clamp(kFlyRate * engine().time.deltaTime(), 0.0f, 1.0f);
    pile.setPosition(from + (to - from) * t);
    flown_ = true;
}

bool Misc_Money::OnDesk() const {
    if (flown_ || object().isPendingDestroy()) return false;
    const GameObject* visible = Child_Obj.get();
    return !visible || visible->activeSelf();
}

void Misc_Money::onTriggerEnter(Collider& other) {
    const Manager_Game* game = Manager_Game::Instance;
    if (!game || other.object().layer() != game->Layers.Player) return;
    if (GameObject* visible = Child_Obj.get()) visible->setActive(false);
    StartRoutine(Wait_Colect_Bundle(), "Wait_Colect_Bundle");
}

void Misc_Money::Vibrate_Call() { VibrateIfAllowed(engine(), PulseKind::Success); }

void Misc_Money::Collect() {
    if (object().isPendingDestroy()) return;  // a pile touched twice still pays once
    if (CASH_Bundle_POS* desk = CASH_Bundle_POS::Instance) desk->Remove_Cash_Bundle();
    Vibrate_Call();
    Manager_Game* game = Manager_Game::Instance;
    if (const Controller_Player* player = game ? game->Player.get() : nullptr)
        if (GameObject* fx = player->Collect_Effect.get())
            if (auto* burst = fx->getComponent<ParticleEffect>()) burst->Play();
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_MoneyCollect_Sound();
    if (game) {
        game->PilesCollected += Payments;
        game->IncreaseCurrency(CurrencyValue);
    }
    scene().destroy(object());
}

Routine Misc_Money::Wait_AutoCollect_Delay() {
    co_await WaitSeconds(kAutoCollectDelay);
    _IS_Collect = true;
}

Routine Misc_Money::Wait_Colect_Bundle() {
    // The desk's time of the last collection makes a heap of touched piles pay out one by one.
    while (CASH_Bundle_POS* desk = CASH_Bundle_POS::Instance) {
        const double now = engine().time.now();
        if (now > desk->collect_deley + kCollectGap) {
            desk->collect_deley = static_cast<float>(now);
            break;
        }
        co_await WaitSeconds(kCollectGap);
    }
    // Without a desk there is nothing to pace against, and the money is still the player's.
    Collect();
}

void describe(TypeBuilder<Misc_Money>& type) {
    type.field("CurrencyValue", &Misc_Money::CurrencyValue, kFieldNotNegative)
        .field("_target", &Misc_Money::_target)
        .field("_IS_Collect", &Misc_Money::_IS_Collect)
        .field("Child_Obj", &Misc_Money::Child_Obj)
        .shown<int>("Payments", [](const Misc_Money& m) { return m.Payments; });
}

}  // namespace wr::game
