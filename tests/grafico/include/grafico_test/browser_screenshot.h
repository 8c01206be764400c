// A page rendered by headless Chromium (Debian's `chromium`) to a PNG.
#pragma once

#include <string>

namespace grafico_test {

/// Why the browser cannot be used here, or empty when it can.
std::string browser_missing();

/// Renders `page` (a file path) in a window of `width` by `height` CSS
/// pixels and writes the screenshot to `png`. Returns false with the
/// browser's own output in `log` when no screenshot came.
bool screenshot(const std::string& page, int width, int height, const std::string& png,
                std::string& log);

}  // namespace grafico_test
