// The console that shows the program's Portuguese messages.
#pragma once

namespace grafico {

/// Makes the console show UTF-8 text as such, where it has a code page of
/// its own (a Windows console starts in the OEM one and garbles accents).
void prepare_console();

}  // namespace grafico
