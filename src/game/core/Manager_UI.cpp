/*
 * Copies the game manager's balance into the currency labels and handles two buttons. It keeps no
 * amount of its own: Manager_Game calls UpdateUI after each gain or payment, and onStart fills the
 * labels the first time.
 */
#include "game/core/Manager_UI.h"

#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "game/core/required_refs.h"
#include "game/core/ui_helpers.h"
#include "platform/core/scene.h"

namespace wr::game {

void Manager_UI::onStart() {
    RequireReference(*this, TextCurrency, "TextCurrency");
    UpdateUI();
}

// Either label may be missing and the other is still written; without a manager both keep their
// old text.
void Manager_UI::UpdateUI() {
    if (!Manager_Game::Instance) return;
    const std::string text = std::to_string(Manager_Game::Instance->Currency);
    if (TextCurrency) TextCurrency->text = text;
    if (TextCurrency_2) TextCurrency_2->text = text;
}

void Manager_UI::BT_Increase_MONEY_TEST() {
    if (Manager_Game::Instance) Manager_Game::Instance->IncreaseCurrency(500);
    UpdateUI();
}

}  // namespace wr::game

namespace wr::game {

// The not-enough banner is hidden even when no object is found at the path.
void Manager_UI::BT_Close_Dialog(std::string_view path) {
    if (GameObject* dialog = scene().find(std::string(path))) dialog->setActive(false);
    if (Manager_Game::Instance) setShown(Manager_Game::Instance->Not_Enough_Dialog, false);
}

void describe(TypeBuilder<Manager_UI>& type, UiSystem& ui) {
    type.field("TextCurrency", &Manager_UI::TextCurrency, kFieldRequired)
        .field("TextCurrency_2", &Manager_UI::TextCurrency_2);
    ui.addHandler("Manager_UI", "BT_Increase_MONEY_TEST",
                  [](Component& c, std::string_view) { static_cast<Manager_UI&>(c).BT_Increase_MONEY_TEST(); });
    // Unlike the test button, this one uses its string argument, as the path of the dialog to
    // close.
    ui.addHandler("Manager_UI", "BT_Close_Dialog",
                  [](Component& c, std::string_view path) { static_cast<Manager_UI&>(c).BT_Close_Dialog(path); });
}

}  // namespace wr::game
