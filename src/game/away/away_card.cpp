/*
 * Builds the card shown after time away, formats its figures as text and pays out when its button
 * is pressed. showAwayCard assembles the panel, labels and button and stores the figures on the
 * component. The button names its handler by string, and describe registers that handler, which
 * calls Collect. The money on the card is for display: Collect credits whatever sum the prefs hold
 * at that moment.
 */
#include "game/away/away_card.h"

#include <cstdio>

#include "game/away/away_takings.h"
#include "platform/engine/engine.h"
#include "platform/level/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace wr::game {

namespace {

// Used both to create the card and to look up an old one under the canvas, so the two stay in
// step.
constexpr const char* kCardName = "Away_Card";

Label& addLabel(Scene& scene, GameObject& parent, const char* name, const std::string& text, float y, float size,
                Color color = {}) {
    GameObject& o = scene.createObject(name, &parent);
    Label& l = o.addComponent<Label>("Label");
    l.text = text;
    l.fontSize = size;
    l.minCap = 16.0f;
    l.offset = {0.0f, y, 0.0f};
    l.size = {580.0f, size * 1.5f, 0.0f};
    l.color = color;
    return l;
}

}  // namespace

// Drops fractions and picks the format by the largest nonzero unit: 7500 gives h = 2 and m = 5, so
// "2 H 05 MIN", while 59.9 gives "59 S". Zero, negative and NaN input all end as "0 S".
std::string awayDuration(double seconds) {
    const long total = seconds > 0.0 ? static_cast<long>(seconds) : 0;
    const long h = total / 3600, m = total % 3600 / 60, s = total % 60;
    char text[32];
    if (h > 0) std::snprintf(text, sizeof text, "%ld H %02ld MIN", h, m);
    else if (m > 0) std::snprintf(text, sizeof text, "%ld MIN", m);
    else std::snprintf(text, sizeof text, "%ld S", s);
    return text;
}

std::string groupedThousands(int amount) {
    std::string digits = std::to_string(amount < 0 ? 0 : amount);
    // Works from the right so that each insertion leaves the positions still to come unchanged:
    // 1234567 gets commas at 4, then 1. Stopping at 0 keeps "780" free of a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

void Misc_AwayCard::Collect() {
    if (object().isPendingDestroy()) return;  // two taps in one frame still pay once
    creditUncollected(engine().prefs);
    scene().destroy(object());
}

void showAwayCard(Scene& scene, double seconds, int patients, int money) {
    GameObject* canvas = scene.find("Canvas");
    if (GameObject* old = canvas ? scene.find(std::string("Canvas/") + kCardName) : nullptr) scene.destroy(*old);
    GameObject& card = scene.createObject(kCardName, canvas);
    Image& panel = card.addComponent<Image>("Image");
    panel.sprite = "Panel";
    panel.anchor = Anchor::Center;
    panel.size = {640.0f, 540.0f, 0.0f};
    panel.color = {0.15f, 0.22f, 0.32f, 0.96f};
    Misc_AwayCard& figures = card.addComponent<Misc_AwayCard>("Misc_AwayCard");
    figures.seconds = static_cast<float>(seconds);
    figures.patients = patients;
    figures.money = money;
    const Color soft{0.80f, 0.86f, 0.92f, 1.0f};
    const Color gold{1.0f, 0.84f, 0.30f, 1.0f};
    addLabel(scene, card, "TXT_Title", "WHILE YOU WERE AWAY", 215.0f, 32.0f);
    addLabel(scene, card, "TXT_Time_Caption", "TIME AWAY", 145.0f, 22.0f, soft);
    addLabel(scene, card, "TXT_Time", awayDuration(seconds), 105.0f, 30.0f);
    addLabel(scene, card, "TXT_Patients_Caption", "PATIENTS TREATED", 50.0f, 22.0f, soft);
    addLabel(scene, card, "TXT_Patients", groupedThousands(patients), 10.0f, 30.0f);
    addLabel(scene, card, "TXT_Money_Caption", "MONEY EARNED", -45.0f, 22.0f, soft);
    addLabel(scene, card, "TXT_Money", groupedThousands(money), -90.0f, 40.0f, gold);
    GameObject& button = scene.createObject("BTN_Collect", &card);
    Button& b = button.addComponent<Button>("Button");
    b.offset = {0.0f, -190.0f, 0.0f};
    b.size = {280.0f, 96.0f, 0.0f};
    b.color = {0.22f, 0.72f, 0.40f, 1.0f};
    // Must match the type and method names given to addHandler in describe; the compiler can't
    // check the string.
    b.onClick = "Misc_AwayCard.Collect";
    // Repeats the button's own y of -190 although it is the button's child, so move both together.
    addLabel(scene, button, "TXT", "COLLECT", -190.0f, 34.0f);
    scene.place(card);  // built whole, then in play
}

void describe(TypeBuilder<Misc_AwayCard>& type, UiSystem& ui) {
    type.field("seconds", &Misc_AwayCard::seconds)
        .field("patients", &Misc_AwayCard::patients)
        .field("money", &Misc_AwayCard::money);
    ui.addHandler("Misc_AwayCard", "Collect", [](Component& c, std::string_view) { static_cast<Misc_AwayCard&>(c).Collect(); });
}

void registerAwayTypes(ComponentRegistry& r, UiSystem& ui) { addType<Misc_AwayCard>(r, "Misc_AwayCard", ui); }

}  // namespace wr::game
