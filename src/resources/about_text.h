// The About text: TEXT resource 51000 of the program, UTF-16 starting with its byte-order
// mark. The About window shows everything after that first character.
#pragma once

#include <cstddef>

extern const char16_t kAboutText[];
extern const size_t kAboutTextBytes;  // the size of the resource: no terminator counted
