#pragma once
#include <string_view>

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
    /// A dialog's close button: hides the dialog at `path` and the not-enough banner, as
    /// leaving its zone does; it shows again when the player next walks in.
    void BT_Close_Dialog(std::string_view path);

    void onStart() override;
};

}  // namespace wr::game
