// Writing pictures as PNG files, and the text of the scalable icon.
#pragma once

#include <string>
#include <vector>

#include "paint.h"

namespace picgen {

bool SavePicture(const Picture& picture, const std::string& host_path);
// With an opacity (0 to 1) for every pixel, row by row.
bool SavePicture(const Picture& picture, const std::vector<float>& alpha,
                 const std::string& host_path);
bool SaveText(const std::string& text, const std::string& host_path);

}  // namespace picgen
