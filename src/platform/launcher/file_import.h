// Word Files and word lists brought in: named on the desktop's command line, dropped on its
// window, chosen or dropped in the page (backend.h's BringInFiles), or handed over by a later
// copy. One intake for every platform. Each file is staged first in a batch
// folder of the launcher's own in the program folder: a Word File is copied and checked, a
// word list (.csv, .kvtml, an Anki export .txt or .tsv) is made into one by `xwf build`
// (found beside the program). A staged file moves into "\My Documents\VRBS" only at the
// moment the program takes it (platform/shell/file_arrivals.h): the program's scan of that
// folder at its start never lists it first, and nothing half-written is ever there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/resources/program_resources.h"

namespace pf {

// Where brought-in Word Files go (the program lists it at its start).
constexpr const char16_t kImportFolder[] = u"\\My Documents\\VRBS";

struct StagedFile {
  std::string staged_name;     // in the batch folder
  std::u16string wanted_name;  // in the Word File folder, "Animals.xwf"
};

struct ImportProblem {
  std::string given;   // the path as given
  std::string reason;  // "not a Word File: ...", or the word list's own error from xwf
};

struct StagedBatch {
  std::string folder;             // host path of the batch folder; empty when none could be made
  std::vector<StagedFile> files;  // in the order given
  std::vector<ImportProblem> problems;
  int lock_fd = -1;  // held while the batch is being made and handed over
  StagedBatch() = default;
  StagedBatch(StagedBatch&& other) noexcept;
  StagedBatch& operator=(StagedBatch&& other) noexcept;
  StagedBatch(const StagedBatch&) = delete;
  StagedBatch& operator=(const StagedBatch&) = delete;
  ~StagedBatch();  // lets the lock go; the folder stays
};

// Stages the files (host paths) into a new batch folder; blocks while xwf runs. Each file
// that cannot come in gets one line on stderr ("verbarium: PATH: why"). A path given twice
// is taken once. The device root must be set.
StagedBatch StageFiles(const std::vector<std::string>& host_paths);

// On the UI thread: queues a batch for the program: the files, the first one given last, so
// that it is the one left selected, then the problems in one notice. Files only listed
// (BringIn::kList) are queued in the order given and leave the selection as it is. The
// batch folder is removed once its last file has been taken (or dropped unplaced).
void QueueStagedBatch(StagedBatch batch, BringIn how = BringIn::kOpen);

// Puts a staged file into the Word File folder under its wanted name, another one when
// that is taken by a different file ("Animals (2).xwf"); a file of the same bytes already
// there is offered instead and the staged one left for its batch's removal. The device
// path to offer, or empty (a line on stderr says why).
std::u16string PlaceInWordFileFolder(const std::string& staged_host_path,
                                     const std::u16string& wanted_name);

// The name a given file gets in the Word File folder: its own name (a word list's with
// ".xwf" for its extension), with what a device path cannot hold replaced and cut to fit.
std::u16string WordFileNameFor(const std::string& given_path, bool is_word_list);

// The launcher's wiring, once the platform is set up: the program's open-file command for
// arrivals and the handler of the files a backend brings in (staged on a worker thread).
void SetUpFileArrivals(const ProgramResources* resources);
// Stages the files on the worker thread and queues them when done (the page, which has no
// threads: at once).
void ImportInBackground(std::vector<std::string> host_paths, BringIn how = BringIn::kOpen);

// A later copy's files, from the single-copy channel (any thread): checked to be a batch
// of the staging folder, then queued on the UI thread. false: refused.
bool TakeBatchFromLaterCopy(const std::string& folder, const std::vector<StagedFile>& files,
                            const std::vector<ImportProblem>& problems);

// The batch folders' parent, "<program folder>/.arriving" on the host (created).
std::string StagingFolder();
// Removes what killed runs left: batch folders no running copy holds, and the temporary
// copies a move across file systems leaves in the Word File folder. Only by the one
// running copy, before the program starts.
void RemoveLeftoverArrivals();

}  // namespace pf
