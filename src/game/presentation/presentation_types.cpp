#include "game/presentation/presentation_types.h"

#include "game/presentation/Misc_AutoHide.h"

namespace wr::game {

void registerPresentationTypes(ComponentRegistry& r, UiSystem&) {
    r.add<Misc_AutoHide>("Misc_AutoHide").field("showSeconds", &Misc_AutoHide::showSeconds);
}

}  // namespace wr::game
