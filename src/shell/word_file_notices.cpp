#include "shell/word_file_notices.h"

#include <map>
#include <string>

#include "platform/files.h"
#include "platform/shell/file_arrivals.h"
#include "platform/text.h"
#include "worddata/word_file.h"
#include "worddata/word_file_check.h"

namespace {

// The files looked at, as each was then: one is not read through again (a reload after
// every retired word) nor told of twice, until it changes.
std::map<std::u16string, pf::FileStamp> g_checked;

bool IsDamage(WordFileFault fault) {
  return fault == kWordFileShortHeader || fault == kWordFileShortTable ||
         fault == kWordFileTooManyWords;
}

std::u16string FileName(const char16_t* path) {
  std::u16string name = path;
  const size_t slash = name.find_last_of(u"\\/");
  return slash == std::u16string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void TellOfDamage(const char16_t* path, bool opened) {
  const pf::FileStamp stamp = pf::GetFileStamp(path);
  auto checked = g_checked.find(path);
  if (checked != g_checked.end() && pf::SameFileStamp(stamp, checked->second)) return;
  g_checked[path] = stamp;
  std::string text;
  if (!opened) {
    if (!IsDamage(GetWordFileFault())) return;  // gone, or not readable: nothing to show
    text = std::string(GetWordFileFaultText()) +
           ".\n\nIt cannot be opened. Bring its word list in again, or copy the Word File "
           "again from where it came from.";
  } else {
    WordFileDamage damage;
    if (!FindWordFileDamage(path, &damage)) return;
    text = std::to_string(damage.unreadable) + " of its " + std::to_string(damage.words) +
           " words cannot be read whole: the file is cut short or damaged. The other words "
           "can be used; bring its word list in again, or copy the Word File again, to have "
           "them all.";
  }
  pf::QueueNoticeForProgram(u"A Word File is damaged",
                            FileName(path) + u": " + pf::Utf8ToUtf16(text));
}
