#include "game/core/Manager_UI.h"

#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/ui_helpers.h"
#include "platform/core/scene.h"

namespace wr::game {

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

void Manager_UI::BT_Close_Dialog(std::string_view path) {
    if (GameObject* dialog = scene().find(std::string(path))) dialog->setActive(false);
    if (Manager_Game::Instance) setShown(Manager_Game::Instance->Not_Enough_Dialog, false);
}

}  // namespace wr::game
