#include "grafico/console.h"

namespace grafico {

void prepare_console() {}  // terminals take the bytes as the locale says

}  // namespace grafico
