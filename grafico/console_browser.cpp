// Browser layer of pluvo-grafico, for the WebAssembly build in the page's
// worker: the page shows its messages as UTF-8 text, and no signal ends a
// module. A cancelled run ends its worker, and the module's memory file
// system with it, so no temporary is left to remove.
#include "grafico/console.h"

namespace grafico {

void prepare_console() {}

void prepare_signals() {}

int hold_temporary(const char*) { return -1; }

void release_temporary(int) {}

}  // namespace grafico
