// The game under node, without a window or sound: the desktop's headless runs, flag for flag,
// compiled to WebAssembly. Its state hash line must be the desktop's for the same flags.
#include "app/launch.h"

int main(int argc, char** argv) { return wr::app::launch(argc, argv, nullptr); }
