// The restore, in three steps: the zip's directory against the bounds (nothing unpacked
// yet), every taken entry unpacked into a folder of its own in the program folder and
// checked there, then the moves into place, undone in reverse when one fails.
#include "device_data/restore.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "context/program_context.h"
#include "device_data/backup_contents.h"
#include "platform/files.h"
#include "platform/text.h"
#include "worddata/journal.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_file_check.h"
#include "worddata/word_library.h"

namespace {

namespace fs = std::filesystem;

// The leading dot matters: KindOfEntry refuses parts that start with one, so no entry of a zip can
// be aimed at this folder or its plan, and a backup does not pick up what lies in it.
constexpr char16_t kRestoringFolder[] = u"\\Program Files\\Verbarium\\.restoring";
constexpr char16_t kPlanPath[] = u"\\Program Files\\Verbarium\\.restoring\\plan";
constexpr size_t kPieceSize = 64 * 1024;

// One accepted entry of the zip. ReadDirectory fills in everything but staged, which Unpack sets
// once it has chosen the file's place in the staging folder.
struct Taken {
  std::string name;  // as in the zip
  BackupKind kind = BackupKind::kNone;
  std::u16string target;  // device path it goes to
  std::u16string staged;  // device path it was unpacked to
  zip_uint64_t index = 0;
  int64_t size = 0;
};

// The form in which targets are compared, so that names differing only in the case of ASCII
// letters count as one file. Other letters keep their case.
std::string Lower(const std::u16string& text) {
  return pf::AsciiLower(pf::Utf16ToUtf8(text.c_str()));
}

std::string FilesText(size_t count) {
  return count == 1 ? "1 file" : std::to_string(count) + " files";
}

// "the index, the options, 3 score files, 7 Word Files"
std::string ContentsText(const std::vector<Taken>& taken) {
  // Indexed by the kind's number. The loop below starts at 1 to pass over kNone, which
  // ReadDirectory does not put into the list.
  std::array<int, kBackupKindCount> counts{};
  for (const Taken& file : taken)
    ++counts[size_t(file.kind)];
  std::string text;
  for (int kind = 1; kind < kBackupKindCount; ++kind) {
    const int count = counts[size_t(kind)];
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    const BackupKind named = BackupKind(kind);
    text +=
        count == 1 ? KindName(named, false) : std::to_string(count) + " " + KindName(named, true);
  }
  return text;
}

// One restore from one zip. It owns the open zip and the staging folder, and Run calls the steps
// in the order they depend on each other: each works on the taken_ list that ReadDirectory built.
// A step that fails has already written its reason to *told_ through Refuse, so Run just returns
// -1.
class Restore {
 public:
  Restore(const std::string& zip_path, std::string* told)
      : shown_(fs::path(zip_path).filename().string()), zip_path_(zip_path), told_(told) {}
  // Runs after success and failure alike. A zip still open here means that a step refused;
  // discarding closes it without writing. Removing the staging folder also removes the plan and
  // the replaced files under "old", so it must come after any undoing in PutIntoPlace.
  ~Restore() {
    if (zip_ != nullptr) zip_discard(zip_);
    RemoveStaging();
  }

  // With write false the zip is still unpacked and checked in full, so the report rests on the
  // same tests as a real restore; only the merge and the moves are skipped.
  int Run(bool write) {
    if (!ReadDirectory() || !Unpack() || !Check()) return -1;
    // From here on the staged copies are all that is needed, so the zip is closed before anything
    // is written. The null keeps the destructor from discarding it twice.
    zip_discard(zip_);
    zip_ = nullptr;
    const std::string contents = ContentsText(taken_);
    const std::string left = left_out_ == 0 ? ""
                             : left_out_ == 1
                                 ? "; 1 file that is no part of Verbarium's data was left out"
                                 : "; " + FilesText(size_t(left_out_)) +
                                       " that are no part of Verbarium's data were left out";
    if (!write) {
      *told_ =
          "\"" + shown_ + "\" holds " + FilesText(taken_.size()) + ": " + contents + left + ".";
      return 0;
    }
    if (!MergeJournal() || !PutIntoPlace()) return -1;
    *told_ = "Restored " + FilesText(taken_.size()) + " from \"" + shown_ + "\": " + contents +
             left + ".";
    return 0;
  }

 private:
  // Returns false so that a step can report and stop in one statement.
  bool Refuse(const std::string& why) {
    *told_ = "\"" + shown_ + "\" is not a Verbarium backup that can be restored: " + why +
             ". Nothing was changed.";
    return false;
  }

  // ---- the directory: names, kinds, bounds ----
  bool ReadDirectory() {
    int error = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks of the archive on opening; a
    // failure there is told to the user in the same words as a file that is no zip.
    zip_ = zip_open(zip_path_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip_ == nullptr) {
      if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS) return Refuse("it is no zip file");
      zip_error_t why;
      zip_error_init_with_code(&why, error);
      const std::string text = zip_error_strerror(&why);
      zip_error_fini(&why);
      return Refuse("it cannot be read (" + text + ")");
    }
    const zip_int64_t entries = zip_get_num_entries(zip_, 0);
    if (entries < 0 || entries > kMostBackupEntries) {
      return Refuse("it lists " + std::to_string(entries) + " files, more than a backup holds (" +
                    std::to_string(kMostBackupEntries) + ")");
    }
    std::array<int, kBackupKindCount> counts{};
    std::set<std::string> targets;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      // libzip marks which fields of the stat it could fill in. Name and size are both needed
      // below, so an entry lacking either ends the restore.
      if (zip_stat_index(zip_, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
          !(stat.valid & ZIP_STAT_SIZE)) {
        return Refuse("an entry of its directory cannot be read");
      }
      Taken file;
      file.name = stat.name;
      // Skipped before the kind is asked for, so that folders are not counted among the files left
      // out.
      if (!file.name.empty() && file.name.back() == '/') continue;  // a folder's own entry
      file.kind = KindOfEntry(file.name, &file.target);
      if (file.kind == BackupKind::kNone) {
        ++left_out_;
        continue;
      }
      // Two names differing only in case, such as "data/A.sf" and "data/a.sf", give the same key
      // and are refused: the second would otherwise replace the first.
      if (!targets.insert(Lower(file.target)).second)
        return Refuse("it holds " + file.name + " twice");
      const BackupBound bound = BoundOf(file.kind);
      // Counts this entry before comparing, so with a limit of 1000 the 1000th is still taken and
      // the 1001st is refused.
      if (++counts[size_t(file.kind)] > bound.most_files) {
        return Refuse("it holds more than " + std::to_string(bound.most_files) + " " +
                      KindName(file.kind, true));
      }
      // Compared unsigned, before the cast to int64_t below, so that an enormous stated size
      // cannot turn negative and slip under the limit.
      if (stat.size > zip_uint64_t(bound.most_bytes)) {
        return Refuse(file.name + " has " + std::to_string(stat.size) + " bytes, more than " +
                      KindName(file.kind, false) + " can have (" +
                      std::to_string(bound.most_bytes) + ")");
      }
      // Cannot overflow: the total was at most 4 GiB before, and the test above limits one file to
      // 1 GiB at most.
      total += int64_t(stat.size);
      if (total > kMostBackupBytes) {
        return Refuse("its files have more than " + std::to_string(kMostBackupBytes) +
                      " bytes together");
      }
      file.index = zip_uint64_t(i);
      file.size = int64_t(stat.size);
      taken_.push_back(file);
    }
    if (taken_.empty()) return Refuse("it holds none of Verbarium's data");
    // A file whose name is a folder of another one could never go in with it.
    for (const Taken& file : taken_) {
      const std::string target = Lower(file.target);
      // Tries each parent folder of the target; starting at 1 passes over the leading backslash.
      // With "My Documents/a.xwf" and "My Documents/a.xwf/b.xwf" in one zip, the second has the
      // parent "\my documents\a.xwf", which is in targets, and the backup is refused.
      for (size_t cut = target.find('\\', 1); cut != std::string::npos;
           cut = target.find('\\', cut + 1)) {
        if (targets.count(target.substr(0, cut)) != 0) {
          return Refuse(file.name + " lies in a folder that the backup also holds as a file");
        }
      }
    }
    return true;
  }

  // ---- unpacking into the staging folder, within the bounds ----
  bool MakeStaging() {
    // Must come before the folder is cleared: a plan left by a killed restore still needs the
    // staged files that remove_all would delete.
    FinishInterruptedRestore();
    pf::CreateFolder(u"\\Program Files");
    pf::CreateFolder(kProgramFolderPath);
    std::string host;
    if (!pf::DevicePathToHostForCreate(kRestoringFolder, &host)) return false;
    std::error_code error;
    fs::remove_all(host, error);
    // mkdir fails if anything is left at the path, so the staging folder is known to start empty.
    if (mkdir(host.c_str(), 0700) != 0) return false;
    // Set only once the folder is made, so that RemoveStaging does not touch one this object did
    // not create, and before the subfolders, so that a failure there still gets cleaned up.
    staging_host_ = host;
    return mkdir((host + "/journal").c_str(), 0700) == 0 &&
           mkdir((host + "/old").c_str(), 0700) == 0;
  }

  void RemoveStaging() {
    if (staging_host_.empty()) return;
    std::error_code error;
    fs::remove_all(staging_host_, error);
    staging_host_.clear();
  }

  // Copies each taken entry into the staging folder and stops at the first that fails. The sizes
  // stated in the directory were held to the bounds already; here the real data is held to the
  // stated sizes.
  bool Unpack() {
    if (!MakeStaging())
      return Refuse("the device's program folder cannot hold it while it is checked");
    std::vector<char> piece(kPieceSize);
    for (size_t n = 0; n < taken_.size(); ++n) {
      Taken& file = taken_[n];
      // Journal files keep their names and share one folder, which is handed to the merge as a
      // whole. The others are named by their position, so equal file names from different folders
      // cannot collide: the third taken entry, if a score file, becomes ".restoring\3".
      const std::string leaf = file.kind == BackupKind::kJournal
                                   ? "journal/" + fs::path(file.name).filename().string()
                                   : std::to_string(n + 1);
      file.staged = std::u16string(kRestoringFolder) + u"\\" + pf::Utf8ToUtf16(leaf);
      // The host path below uses the leaf with its slash; the device path needs backslashes.
      for (char16_t& unit : file.staged) {
        if (unit == u'/') unit = u'\\';
      }
      std::FILE* out = std::fopen((staging_host_ + "/" + leaf).c_str(), "wb");
      if (out == nullptr)
        return Refuse("the device cannot hold " + file.name + " while it is checked");
      zip_file_t* in = zip_fopen_index(zip_, file.index, 0);
      bool ok = in != nullptr;
      std::string why = ok ? "" : std::string(zip_strerror(zip_));
      int64_t unpacked = 0;
      // Reads on until libzip returns 0 instead of stopping at the stated size, because the
      // checksum is compared when the end of the data is reached.
      while (ok) {
        const zip_int64_t got = zip_fread(in, piece.data(), piece.size());
        if (got < 0) {
          const zip_error_t* error = zip_file_get_error(in);
          why = zip_error_code_zip(error) == ZIP_ER_CRC
                    ? "fails its checksum"
                    : zip_error_strerror(zip_file_get_error(in));
          ok = false;
          break;
        }
        if (got == 0) break;
        unpacked += got;
        // A stated size that lies is found here, before more than it is written.
        if (unpacked > file.size) {
          why = "unpacks to more than the " + std::to_string(file.size) + " bytes it states";
          ok = false;
          break;
        }
        if (std::fwrite(piece.data(), 1, size_t(got), out) != size_t(got)) {
          why = "cannot be written into the device while it is checked";
          ok = false;
        }
      }
      if (in != nullptr) zip_fclose(in);
      // Buffered bytes may reach the disk only at this close, so a full disk can first show here.
      // The file is closed in any case; testing ok second keeps an earlier reason from being
      // overwritten.
      if (std::fclose(out) != 0 && ok) {
        why = "cannot be written into the device while it is checked";
        ok = false;
      }
      // The loop caught data that is too long; this catches data that ends early.
      if (ok && unpacked != file.size) {
        why = "unpacks to " + std::to_string(unpacked) + " bytes, not the " +
              std::to_string(file.size) + " it states";
        ok = false;
      }
      if (!ok) return Refuse(file.name + " " + why);
    }
    return true;
  }

  // ---- each file as the program reads it ----
  bool Check() {
    // Runs the program's own readers on the staged copies, before any file of the device is
    // touched. They leave the reason for a refusal in this buffer; the options check returns only
    // a code, so its text is written here.
    char why[200] = "";
    for (const Taken& file : taken_) {
      const char16_t* staged = file.staged.c_str();
      bool ok = true;
      int count = 0;
      int32_t words = 0;
      switch (file.kind) {
        case BackupKind::kIndex:
          ok = CheckWordFileIndexAt(staged, &count, why, sizeof why) == 0;
          break;
        case BackupKind::kOptions:
          ok = CheckOptionsFileAt(staged) == 0;
          if (!ok) std::snprintf(why, sizeof why, "not an options file");
          break;
        case BackupKind::kScoreFile:
          ok = CheckScoreFileAt(staged, &words, why, sizeof why) == 0;
          break;
        case BackupKind::kWordFile:
          ok = CheckWordFileAt(staged, WordFileCheckDepth::kEveryRecord, why, sizeof why) ==
               kWordFileOpened;
          break;
        case BackupKind::kKeptAside:  // damaged when set aside: kept as it was
        case BackupKind::kJournal:    // read by the journal's own merge
        case BackupKind::kNone:
          break;
      }
      if (!ok) return Refuse(file.name + ": " + why);
    }
    return true;
  }

  // ---- writing ----
  bool MergeJournal() {
    // Journal files are merged into the device's journal instead of replacing files there, which
    // is why WritePlan and PutIntoPlace pass over them. A backup without any skips the merge.
    bool any = false;
    for (const Taken& file : taken_)
      any = any || file.kind == BackupKind::kJournal;
    if (!any) return true;
    const std::u16string folder = std::u16string(kRestoringFolder) + u"\\journal\\";
    if (MergeJournalFrom(folder.c_str()) != 0) return Refuse("its answer journal cannot be merged");
    return true;
  }

  // Makes the parents from the top down, since each needs the one above it: for "\My
  // Documents\Sets\a.xwf" first "\My Documents", then "\My Documents\Sets". No backslash follows
  // the file name, so it is not made a folder.
  static bool MakeFoldersFor(const std::u16string& target) {
    for (size_t cut = target.find(u'\\', 1); cut != std::u16string::npos;
         cut = target.find(u'\\', cut + 1)) {
      if (pf::CreateFolder(target.substr(0, cut).c_str()) != 0) return false;
    }
    return true;
  }

  // A move that is complete, kept so that PutIntoPlace can undo it.
  struct Move {
    std::u16string target, staged, old;  // old: empty when nothing was there
  };

  // Where the device's own file waits while its replacement goes in. n is the position in taken_;
  // WritePlan and PutIntoPlace must use the same n, or the plan would name the wrong old file.
  static std::u16string OldPath(size_t n) {
    return std::u16string(kRestoringFolder) + u"\\old\\" + pf::Utf8ToUtf16(std::to_string(n + 1));
  }

  // The moves to come, on the disk before the first one: a restore killed half way is
  // finished at the next start (FinishInterruptedRestore), every file of it checked already.
  bool WritePlan() {
    // One line a file: staged path, tab, target, tab, old path. Tabs and line ends cannot occur
    // inside a target, because KindOfEntry refuses control characters, so the reader can split on
    // them. The old path is listed even when the device has no such file yet.
    std::string plan;
    for (size_t n = 0; n < taken_.size(); ++n) {
      const Taken& file = taken_[n];
      if (file.kind == BackupKind::kJournal) continue;
      plan += pf::Utf16ToUtf8(file.staged.c_str()) + "\t" + pf::Utf16ToUtf8(file.target.c_str()) +
              "\t" + pf::Utf16ToUtf8(OldPath(n).c_str()) + "\n";
    }
    return pf::ReplaceFile(kPlanPath, plan.data(), plan.size()) == 0;
  }

  // Every file goes in, or the device is as it was.
  bool PutIntoPlace() {
    if (!WritePlan()) return Refuse("the device cannot hold the list of its files");
    std::vector<Move> done;
    std::string failed;
    for (size_t n = 0; n < taken_.size() && failed.empty(); ++n) {
      const Taken& file = taken_[n];
      if (file.kind == BackupKind::kJournal) continue;
      Move move{file.target, file.staged, u""};
      if (!MakeFoldersFor(file.target)) {
        failed = file.name;
        break;
      }
      // The device's file is moved aside, not deleted, so that it can come back if this or a later
      // file fails.
      if (pf::PathExists(file.target.c_str())) {
        move.old = OldPath(n);
        if (pf::MoveDeviceFile(file.target.c_str(), move.old.c_str()) != 0) {
          failed = file.name;
          break;
        }
      }
      if (pf::MoveDeviceFile(file.staged.c_str(), file.target.c_str()) != 0) {
        // This file is not in done yet, so the loop below would miss it; its old file goes back
        // here.
        if (!move.old.empty()) pf::MoveDeviceFile(move.old.c_str(), file.target.c_str());
        failed = file.name;
        break;
      }
      done.push_back(move);
    }
    if (failed.empty()) return true;
    // Latest move first. An empty old means the device had no such file, so undoing it is removing
    // the new one.
    for (auto move = done.rbegin(); move != done.rend(); ++move) {
      if (move->old.empty()) {
        std::string host;  // straight away: no trash for what this restore put there
        std::error_code error;
        if (pf::DevicePathToHost(move->target.c_str(), &host)) fs::remove(host, error);
      } else {
        pf::MoveDeviceFile(move->old.c_str(), move->target.c_str());
      }
    }
    return Refuse(failed + " cannot be put into the device");
  }

  // The zip's file name without its folders, for messages.
  std::string shown_;
  std::string zip_path_;
  // The caller's string, not owned; it must outlive this object and may not be null.
  std::string* told_;
  zip_t* zip_ = nullptr;
  // Its order must not change after Unpack: the staged names and the old paths are both numbered
  // by position.
  std::vector<Taken> taken_;
  int left_out_ = 0;
  std::string staging_host_;
};

}  // namespace

// Carries out what is left of a plan and returns how many files it moved in. A staging folder
// without a plan comes from a restore that ended before its moves began, so it is just deleted.
// RestoreBackup also gets here, through MakeStaging.
int FinishInterruptedRestore() {
  std::string host;
  if (!pf::DevicePathToHost(kRestoringFolder, &host)) return 0;
  pf::File* file = pf::OpenFileForReading(kPlanPath);
  int finished = 0;
  if (file != nullptr) {
    std::string plan(size_t(std::max<int64_t>(0, pf::GetFileSize(file))), '\0');
    // A short read leaves read false, and no line of the plan is acted on.
    const bool read = pf::ReadFile(file, plan.data(), int(plan.size())) == int(plan.size());
    pf::CloseFile(file);
    for (size_t start = 0; read && start < plan.size();) {
      size_t end = plan.find('\n', start);
      if (end == std::string::npos) end = plan.size();
      const std::string line = plan.substr(start, end - start);
      start = end + 1;
      // With no tab at all, tab + 1 wraps round to 0 and the second search finds nothing either;
      // the test below drops such a line.
      const size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
      if (tab == std::string::npos || second == std::string::npos) continue;
      const std::u16string staged = pf::Utf8ToUtf16(line.substr(0, tab));
      const std::u16string target = pf::Utf8ToUtf16(line.substr(tab + 1, second - tab - 1));
      const std::u16string old = pf::Utf8ToUtf16(line.substr(second + 1));
      if (!pf::PathExists(staged.c_str())) continue;  // moved in before the end
      // If old exists already, the device's file was set aside before the restore was killed, and
      // it must not be overwritten by whatever is at the target now.
      if (pf::PathExists(target.c_str()) && !pf::PathExists(old.c_str())) {
        pf::MoveDeviceFile(target.c_str(), old.c_str());
      }
      for (size_t cut = target.find(u'\\', 1); cut != std::u16string::npos;
           cut = target.find(u'\\', cut + 1)) {
        pf::CreateFolder(target.substr(0, cut).c_str());
      }
      if (pf::MoveDeviceFile(staged.c_str(), target.c_str()) == 0) ++finished;
    }
  }
  std::error_code error;
  // Comes after the loop, since the staged and old files that the plan names lie in this folder.
  fs::remove_all(host, error);
  return finished;
}

int RestoreBackup(const std::string& zip_host_path, bool write, std::string* told) {
  // The journal's merge finds the device's journal in the program folder, also when the
  // program has not started (--restore, or a page's restore before the program).
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  // A local object, so its destructor has closed the zip and removed the staging folder by the
  // time the caller gets the result.
  Restore restore(zip_host_path, told);
  return restore.Run(write);
}
