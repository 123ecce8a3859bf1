#include "program_reader.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "worddata/word_file.h"

namespace fs = std::filesystem;

namespace {

// The Word File's place on the temporary device: a fixed name, so that nothing in the
// user's file name can change what path is opened.
constexpr char kWordFileFolder[] = "show";
constexpr char kWordFileName[] = "Shown.xwf";
constexpr char16_t kWordFileDevicePath[] = u"\\show\\Shown.xwf";

}  // namespace

ProgramReader::~ProgramReader() {
  if (device_root_.empty()) return;
  std::error_code ignored;
  fs::remove_all(device_root_, ignored);
}

bool ProgramReader::Open(const std::string& host_path, std::string* error) {
  std::string pattern = (fs::temp_directory_path() / "xwf-show-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "cannot make a temporary folder";
    return false;
  }
  device_root_ = pattern;
  const fs::path folder = fs::path(device_root_) / kWordFileFolder;
  const fs::path data = fs::path(device_root_) / "Program Files" / "Verbarium" / "data";
  std::error_code code;
  fs::create_directories(folder, code);
  if (!code) fs::create_directories(data, code);
  if (code) {
    *error = "cannot make a temporary device: " + code.message();
    return false;
  }
  const fs::path placed = folder / kWordFileName;
  fs::create_hard_link(fs::absolute(host_path), placed, code);
  if (code) fs::copy_file(host_path, placed, code);
  if (code) {
    *error = "cannot copy it to a temporary device: " + code.message();
    return false;
  }
  // The program's debug lines go to the temporary device's log, not into the listing.
  pf::SetDebugEcho(false);
  if (!pf::SetDeviceRoot(device_root_)) {
    *error = "cannot use the temporary device " + device_root_;
    return false;
  }
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  // The program's own words for what is wrong with the file.
  if (OpenWordFile(kWordFileDevicePath) == nullptr) {
    *error = GetWordFileFaultText();
    return false;
  }
  return true;
}

int ProgramReader::WordCount() const {
  return GetWordCount();
}

bool ProgramReader::Read(int index, ProgramWord* word) {
  int duration = 0;
  const WordTexts* texts = ReadWord(index, 0, &duration);
  if (texts == nullptr) return false;
  word->word = texts->Word;
  word->alt_word = texts->AltWord;
  word->meaning = texts->Meaning;
  word->has_sound = WordHasSound() != 0;
  word->duration_ms = word->has_sound ? duration : 0;
  return true;
}
