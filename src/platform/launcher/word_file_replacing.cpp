#include "platform/launcher/word_file_replacing.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/shell/file_arrivals.h"
#include "platform/shell/word_file_replacement.h"
#include "platform/text.h"

namespace pf {

namespace {

// The device path of a host path inside the device root; empty outside it.
std::u16string DevicePathOf(const std::string& host_path) {
  const std::string& root = GetDeviceRoot();
  if (root.empty() || host_path.size() <= root.size() + 1 ||
      host_path.compare(0, root.size(), root) != 0 || host_path[root.size()] != '/') {
    return u"";
  }
  std::string relative = host_path.substr(root.size());
  for (char& c : relative) {
    if (c == '/') c = '\\';
  }
  return Utf8ToUtf16(relative);
}

bool Exchange(const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
  return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
  // The page's file system cannot exchange; its storage is written out only between two
  // inputs, so three renames there are as whole as one.
  const std::string aside = a + ".exchanging";
  if (rename(a.c_str(), aside.c_str()) != 0) return false;
  if (rename(b.c_str(), a.c_str()) != 0) {
    rename(aside.c_str(), a.c_str());
    return false;
  }
  if (rename(aside.c_str(), b.c_str()) != 0) {
    rename(a.c_str(), b.c_str());
    rename(aside.c_str(), a.c_str());
    return false;
  }
  return true;
#endif
}

void FlushFolderOf(const std::string& host_path) {
  const int fd =
      open(host_path.substr(0, host_path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncHostFile(fd);
  close(fd);
}

}  // namespace

std::u16string ReplaceEarlierVersion(const std::string& staged_host_path,
                                     const std::u16string& folder, const std::u16string& name) {
  const WordFileReplacer replacer = GetWordFileReplacer();
  const std::u16string path = folder + name;
  const std::u16string staged = DevicePathOf(staged_host_path);
  std::string target;
  if (replacer == nullptr || staged.empty() || !DevicePathToHost(path.c_str(), &target)) {
    return u"";
  }
  // Across file systems, or where the file system cannot exchange, the new file gets a
  // name of its own as before.
  if (!Exchange(staged_host_path, target)) return u"";
  std::u16string summary;
  const Replacement result = replacer(staged.c_str(), path.c_str(), &summary);
  if (result != Replacement::kReplaced) {
    if (!Exchange(staged_host_path, target)) {
      std::fprintf(stderr, "verbarium: %s: the earlier version cannot be put back\n",
                   Utf16ToUtf8(name.c_str()).c_str());
    }
    return u"";
  }
  FlushFolderOf(target);
  if (!summary.empty()) {
    std::fprintf(stderr, "verbarium: %s\n", Utf16ToUtf8(summary.c_str()).c_str());
    QueueNoticeForProgram(u"A Word File was updated", summary);
  }
  return path;
}

}  // namespace pf
