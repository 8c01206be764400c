#include <windows.h>

#include "grafico/console.h"

namespace grafico {

void prepare_console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace grafico
