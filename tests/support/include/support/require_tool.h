// Tests that need an outside program (a browser, an office suite, an XML
// parser): locally a missing one skips them; in CI, which installs it, it
// fails them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

/// `missing` is empty when the tool is there, else why it is not.
#define REQUIRE_TOOL(missing)                          \
  do {                                                 \
    std::string why = (missing);                       \
    if (!why.empty()) {                                \
      if (std::getenv("CI") != nullptr) FAIL() << why; \
      GTEST_SKIP() << why;                             \
    }                                                  \
  } while (false)
