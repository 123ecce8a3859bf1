// The two sheets for looking at the pictures: every picture enlarged, and the pieces put
// together the way the controls copy, stretch and AND them.
#pragma once

#include <vector>

#include "paint.h"
#include "pictures.h"

namespace picgen {

struct DrawnPicture {
  const PictureSource* source;
  Picture picture;
};

Picture MakeContactSheet(const std::vector<DrawnPicture>& pictures);
Picture MakeAssemblyPreview(const std::vector<DrawnPicture>& pictures);

}  // namespace picgen
