// The platform's open-file dialog: a full-screen list of the files under "\My Documents"
// (and its subfolders) matching the pattern, with "OK" and "Cancel".
#pragma once

#include "platform/files.h"
#include "platform/ui/window.h"

namespace pf {

struct OpenFileRequest {
  Window* owner = nullptr;
  const char16_t* filter_name = nullptr;  // "Verbarium XFZ file (*.xwf)"
  const char16_t* pattern = nullptr;      // "*.xwf"
  const char16_t* default_extension = nullptr;
  const char16_t* initial_folder = nullptr;
  char16_t path[kMaxPath] = {};       // out: the chosen file's full device path
  char16_t file_name[kMaxPath] = {};  // out: its name without folder
};

constexpr const char* kOpenFileDialogClass = "ShellOpenFileDialog";

// Modal; true when a file was chosen (path and file_name filled), false on Cancel (they are
// left as they were). The list always covers the whole of "\My Documents"; the initial
// folder and default extension are accepted for the caller's sake and not needed.
bool ShowOpenFileDialog(OpenFileRequest* request);

}  // namespace pf
