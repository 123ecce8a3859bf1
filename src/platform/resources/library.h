// Resource libraries: files of numbered pictures beside the program ("ag.dll",
// "picmain.dll"). The container format is described in resource_format.h.
#pragma once

#include "platform/gfx/surface.h"

namespace pf {

struct Library;

Library* LoadLibrary(const char16_t* device_path);  // null: missing or not a library
void FreeLibrary(Library* library);
// A new surface holding the picture; null when the library is null or has no such number.
Surface* LoadBitmap(const Library* library, int number);

}  // namespace pf
