#include "game/core/Manager_UI.h"

#include <string>

#include "game/core/Manager_Game.h"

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
