// Writing pictures as PNG files.
#pragma once

#include <string>

#include "paint.h"

namespace picgen {

bool SavePicture(const Picture& picture, const std::string& host_path);

}  // namespace picgen
