/*
 * Sets a flag and returns; repeated taps before it is read count as one.
 */
#include "platform/ui/replay_save.h"

#include "platform/engine/engine.h"

namespace wr {

void ReplaySave::Save() { engine().services.replayExport.wanted = true; }

}  // namespace wr
