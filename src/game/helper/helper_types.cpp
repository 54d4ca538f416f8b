/*
 * Makes the AI helper component known to the component registry under its class name.
 */
#include "game/helper/helper_types.h"

#include "game/helper/Controller_AI_Helper.h"

namespace wr::game {

void registerHelperTypes(ComponentRegistry& r, UiSystem&) { addType<Controller_AI_Helper>(r, "Controller_AI_Helper"); }

}  // namespace wr::game
