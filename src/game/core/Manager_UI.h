#pragma once
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

/// Shows the currency.
class Manager_UI : public Component {
public:
    Ref<Label> TextCurrency;
    Ref<Label> TextCurrency_2;

    /// Writes the game manager's currency into both displays.
    void UpdateUI();
    /// Test control: 500 more money.
    void BT_Increase_MONEY_TEST();

    void onStart() override { UpdateUI(); }
};

}  // namespace wr::game
