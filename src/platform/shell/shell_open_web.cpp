// "Open with the shell" in the page: a page of the program folder's help opens in a new tab
// (the site carries the help folder, and the page's backend opens it); there is no
// installer to hand packages to.
#include <string>

#include "platform/backend/backend.h"
#include "platform/shell/shell_open.h"
#include "platform/text.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

constexpr char16_t kHelpFolder[] = u"\\program files\\verbarium\\help\\";

}  // namespace

int ShellOpen(const char16_t* device_path, ShellWait /*wait*/) {
  if (device_path == nullptr) return -1;
  std::u16string path = device_path;
  for (char16_t& unit : path) {
    if (unit == u'/') unit = u'\\';  // either separates a device path
  }
  std::u16string lower = path;
  for (char16_t& unit : lower) {
    if (unit >= u'A' && unit <= u'Z') unit = char16_t(unit - u'A' + u'a');
  }
  const std::u16string folder = kHelpFolder;
  if (lower.compare(0, folder.size(), folder) != 0) return -1;
  std::u16string name = path.substr(folder.size());
  for (char16_t unit : name) {
    // One file of the folder, by a plain name: nothing that could lead elsewhere on the site.
    const bool plain = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                       (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'_' ||
                       unit == u'-';
    if (!plain) return -1;
  }
  if (name.empty() || name[0] == u'.') return -1;
  return ActiveBackend().OpenSitePage("help/" + Utf16ToUtf8(name.c_str()));
}

void SetInstallerCommand(const std::string& /*command*/) {}
void SetBrowserCommand(const std::string& /*command*/) {}

}  // namespace pf
