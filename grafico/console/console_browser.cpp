// Browser layer of pluvo-grafico, for the WebAssembly build in the page's
// worker: the page shows its messages as UTF-8 text, and no signal ends a
// module. A cancelled run ends its worker, and the module's memory file
// system with it, so no temporary is left to remove: the tickets of
// temporary_tickets.cpp are held, and never read.
#include "grafico/console.h"

namespace grafico {

void prepare_console() {}

void prepare_signals() {}

}  // namespace grafico
