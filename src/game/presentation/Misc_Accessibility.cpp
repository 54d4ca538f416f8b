/*
 * Turns stored switches into live screen options and ON/OFF labels. A button press flips one key
 * in the store and then runs the same full pass that runs at start, so the store is the single
 * source and the labels are never set on their own. That pass rebuilds everything it owns, which
 * makes it repeatable.
 */
#include "game/presentation/Misc_Accessibility.h"

#include "game/core/prefs_keys.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/presentation_types.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

namespace {

// The keys a button may flip; a new row needs its key here as well as a label in
// CheckAccessibility.
constexpr const char* kRowKeys[] = {keys::A11yLargeText, keys::A11yColourSafe, keys::A11yLeftHanded,
                                    keys::A11yReducedMotion, keys::BatterySaver};
constexpr Color kOnColour{1.0f, 0.88f, 0.3f, 1.0f};
constexpr Color kOffColour{0.78f, 0.82f, 0.88f, 1.0f};

// A row without a label is skipped, so its setting still works unseen.
void showState(const Ref<Label>& state, bool on) {
    if (Label* l = state.get()) {
        l->text = on ? "ON" : "OFF";
        l->color = on ? kOnColour : kOffColour;
    }
}

}  // namespace

void Misc_Accessibility::onStart() { CheckAccessibility(); }

void Misc_Accessibility::CheckAccessibility() {
    Engine& e = engine();
    // Any value other than 0 counts as on, and a flip then stores 0.
    const auto on = [&](const char* key) { return e.prefs.getInt(key) != 0; };
    e.uiOptions.textScale = on(keys::A11yLargeText) ? kLargerText : 1.0f;
    e.uiOptions.batterySaver = on(keys::BatterySaver);
    // Emptied first, or repeated passes would add the same widgets again and switching the layout
    // off would leave them mirrored.
    e.uiOptions.mirrored.clear();
    if (on(keys::A11yLeftHanded))
        for (const ObjectRef& o : Left_Handed_Mirrored)
            if (const GameObject* g = o.get()) e.uiOptions.mirrored.push_back(g->handle());
    showState(Large_Text_State, on(keys::A11yLargeText));
    showState(Colour_Safe_State, on(keys::A11yColourSafe));
    showState(Left_Handed_State, on(keys::A11yLeftHanded));
    showState(Reduced_Motion_State, on(keys::A11yReducedMotion));
    showState(Battery_Saver_State, on(keys::BatterySaver));
}

void Misc_Accessibility::BT_Accessibility_ON_Off(std::string_view key) {
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_CLICK_Sound();
    PrefsStore& prefs = engine().prefs;
    // Only the rows' own keys: a button never writes anything else into the store.
    for (const char* k : kRowKeys)
        if (key == k) prefs.setInt(k, prefs.getInt(k) != 0 ? 0 : 1);
    // Runs for an unknown key too, where it just applies the unchanged settings again.
    CheckAccessibility();
}

void describe(TypeBuilder<Misc_Accessibility>& type, UiSystem& ui) {
    using A = Misc_Accessibility;
    type.field("Large_Text_State", &A::Large_Text_State)
        .field("Colour_Safe_State", &A::Colour_Safe_State)
        .field("Left_Handed_State", &A::Left_Handed_State)
        .field("Reduced_Motion_State", &A::Reduced_Motion_State)
        .field("Battery_Saver_State", &A::Battery_Saver_State)
        .field("Left_Handed_Mirrored", &A::Left_Handed_Mirrored);
    // The text set on the button arrives as the key, so one handler serves all rows.
    ui.addHandler("Misc_Accessibility", "BT_Accessibility_ON_Off",
                  [](Component& c, std::string_view key) { static_cast<A&>(c).BT_Accessibility_ON_Off(key); });
}

}  // namespace wr::game
