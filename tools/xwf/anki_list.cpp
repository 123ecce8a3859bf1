// A word list from a flash-card trainer's plain-text export: the note's first field is the
// word, the second the meaning, the third (when there is one) the fourth text. HTML (said
// by a header line, or seen in a field of an export without one) becomes plain text.
// "[sound:NAME]" in any field names the word's recording, looked up in the media folder
// and then in the trainer's own media folders under the learner's home.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unordered_set>

#include "anki_reader.h"
#include "csv_reader.h"
#include "html_text.h"
#include "list_text.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFields[] = {"word", "meaning", "fourth text"};
constexpr size_t kMostTagValues = 1 << 20;  // beyond it a column is no tags column

// Trainers keep a media folder in each profile folder; a profile folder lies in the
// trainer's data folder, which is in the learner's data folder (also the one a sandboxed
// install gets), or in the home folder for older versions.
std::vector<std::string> TrainerMediaFolders() {
  std::vector<fs::path> data_folders;
  const char* home = std::getenv("HOME");
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    data_folders.push_back(fs::path(data_home) / "Anki2");
  } else if (home != nullptr && home[0] == '/') {
    data_folders.push_back(fs::path(home) / ".local/share/Anki2");
  }
  if (home != nullptr && home[0] == '/') {
    data_folders.push_back(fs::path(home) / ".var/app/net.ankiweb.Anki/data/Anki2");
    data_folders.push_back(fs::path(home) / "Documents/Anki");
  }
  std::vector<std::string> media;
  for (const fs::path& data : data_folders) {
    std::error_code error;
    std::vector<std::string> found;
    for (fs::directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
      const fs::path folder = it->path() / "collection.media";
      std::error_code ignored;
      if (fs::is_directory(folder, ignored)) found.push_back(folder.string());
    }
    std::sort(found.begin(), found.end());
    media.insert(media.end(), found.begin(), found.end());
  }
  return media;
}

// The media files lie flat in one folder; a name that leaves it is not one of them.
bool IsMediaName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

class AnkiListReader : public WordListReader {
 public:
  explicit AnkiListReader(const WordListOptions& options) : options_(options), reader_(&source_) {}
  bool Open(std::vector<std::string>* warnings, std::string* error);
  Step Next(WordListRow* row, std::vector<std::string>* warnings, std::string* error) override;
  bool Rewind(std::string* error) override;

 private:
  bool LastColumnIsTags(std::string* error);
  void TakeSound(const std::string& where, const std::string& name, WordListRow* row,
                 std::vector<std::string>* warnings);
  void Summary(std::vector<std::string>* warnings) const;

  WordListOptions options_;
  ListTextSource source_;
  DelimitedReader reader_;
  AnkiHeader header_;
  std::vector<std::string> media_;  // where recordings are looked for, in order
  bool html_told_ = false;
  CsvRecord record_;
  AnkiNote note_;
  // The recordings named: found in the first media folder, in a trainer's, not found.
  int sounds_named_ = 0;
  int sounds_in_trainer_ = 0;
  int sounds_missing_ = 0;
  std::string trainer_folder_;  // the first trainer's folder a recording was found in
};

// An export without header lines (older versions of the trainer) may end each note with
// its tags: the last of three columns holds tags when its values repeat from note to note
// and none of them holds markup or a sound.
bool AnkiListReader::LastColumnIsTags(std::string* error) {
  ListTextSource source;
  std::string reason;
  if (!source.Open(options_.input_path, &reason)) return false;
  DelimitedReader reader(&source);
  DelimitedFormat format;
  format.separator = header_.separator;
  format.strict_quotes = false;
  reader.SetFormat(format);
  std::unordered_set<size_t> values;
  size_t filled = 0;
  CsvRecord record;
  for (;;) {
    const DelimitedReader::Step step = reader.Next(&record, &reason);
    if (step == DelimitedReader::Step::kFault) {
      *error = options_.input_path + ": " + reason;
      return false;
    }
    if (step == DelimitedReader::Step::kEnd) break;
    if (record.fields.size() != 3) return false;
    const std::string& last = record.fields[2];
    if (last.empty()) continue;
    if (LooksLikeHtml(last) || last.find("[sound:") != std::string::npos) return false;
    ++filled;
    values.insert(std::hash<std::string>()(TidyText(last)));
    if (values.size() > kMostTagValues) return false;
  }
  return filled >= 2 && values.size() < filled;
}

bool AnkiListReader::Open(std::vector<std::string>* warnings, std::string* error) {
  const std::string& path = options_.input_path;
  std::string reason;
  if (!source_.Open(path, &reason)) {
    *error = path + ": cannot read: " + reason;
    return false;
  }
  std::string line;
  int number = 1;
  int first_line = 1;
  std::vector<std::string> header_warnings;
  for (;;) {
    const DelimitedReader::Step step = reader_.PeekLine(&line, &number, &reason);
    if (step == DelimitedReader::Step::kFault) {
      *error = path + ": " + reason;
      return false;
    }
    first_line = number;
    if (step == DelimitedReader::Step::kEnd || line.empty() || line[0] != '#') break;
    if (!ReadAnkiHeaderLine(line, number, &header_, &header_warnings, &reason)) {
      *error = path + ": " + reason;
      return false;
    }
    reader_.TakeLine();
  }
  for (const std::string& w : header_warnings)
    warnings->push_back(path + ": " + w);
  DelimitedFormat format;
  format.separator = header_.separator;
  format.strict_quotes = false;  // HTML attributes hold quotes in unquoted fields
  format.first_line = first_line;
  reader_.SetFormat(format);
  if (!header_.any_line) {
    std::string fault;
    if (LastColumnIsTags(&fault)) {
      header_.other_columns.insert(3);
      warnings->push_back(path +
                          ": the third column looks like the notes' tags (its values repeat, "
                          "and the export has no header lines to say); it is not taken as the "
                          "fourth text");
    } else if (!fault.empty()) {
      *error = fault;
      return false;
    }
  }
  media_.push_back(options_.media_folder.empty() ? fs::path(path).parent_path().string()
                                                 : options_.media_folder);
  for (const std::string& folder : TrainerMediaFolders()) {
    if (folder != media_[0]) media_.push_back(folder);
  }
  return true;
}

void AnkiListReader::TakeSound(const std::string& where, const std::string& name, WordListRow* row,
                               std::vector<std::string>* warnings) {
  if (!IsMediaName(name)) {
    warnings->push_back(where + "\"" + name + "\" is not a media file name; " +
                        WithoutRecording(options_));
    return;
  }
  ++sounds_named_;
  std::vector<std::string> looked;
  for (size_t m = 0; m < media_.size(); ++m) {
    const std::string path = (fs::path(media_[m]) / name).string();
    looked.push_back(path);
    std::vector<std::string> unused;
    std::string problem;
    const RecordingCheck check = TakeRecording(options_, where, path, name, row, &unused, &problem);
    if (check == RecordingCheck::kMissing) continue;
    if (check == RecordingCheck::kRefused) {
      warnings->push_back(where + "media file " + problem + " (in " +
                          (media_[m].empty() ? std::string(".") : media_[m]) + "); " +
                          WithoutRecording(options_));
    } else if (m > 0) {
      ++sounds_in_trainer_;
      if (trainer_folder_.empty()) trainer_folder_ = media_[m];
    }
    return;
  }
  ++sounds_missing_;
  std::string also;
  for (size_t l = 1; l < looked.size(); ++l)
    also += (l == 1 ? "; also " : ", ") + looked[l];
  warnings->push_back(where + "recording " + name + ": not found (looked for " + looked[0] + also +
                      "); " + WithoutRecording(options_));
}

// Where the trainer's folders were looked in too: one line for the recordings that came
// from them or from none.
void AnkiListReader::Summary(std::vector<std::string>* warnings) const {
  if (!options_.check_recordings || media_.size() < 2) return;
  if (sounds_in_trainer_ == 0 && sounds_missing_ == 0) return;
  std::string line = options_.input_path + ": of " + std::to_string(sounds_named_) +
                     (sounds_named_ == 1 ? " recording" : " recordings") + " named, " +
                     std::to_string(sounds_named_ - sounds_in_trainer_ - sounds_missing_) +
                     " found in " + (media_[0].empty() ? std::string(".") : media_[0]);
  if (sounds_in_trainer_ > 0) {
    line += ", " + std::to_string(sounds_in_trainer_) + " in the trainer's media folder " +
            trainer_folder_;
  }
  if (sounds_missing_ > 0) {
    line += ", " + std::to_string(sounds_missing_) + " not found" +
            (options_.speech ? " and pronounced by --tts instead" : " and left without a sound");
  }
  warnings->push_back(line);
}

WordListReader::Step AnkiListReader::Next(WordListRow* row, std::vector<std::string>* warnings,
                                          std::string* error) {
  const std::string& path = options_.input_path;
  for (;;) {
    std::string reason;
    const DelimitedReader::Step step = reader_.Next(&record_, &reason);
    if (step == DelimitedReader::Step::kFault) {
      *error = path + ": " + reason;
      return Step::kFault;
    }
    if (step == DelimitedReader::Step::kEnd) {
      Summary(warnings);
      return Step::kEnd;
    }
    TakeNote(header_, &record_, &note_);
    const std::string where = path + ": line " + std::to_string(note_.line) + ": ";
    std::string texts[3];
    std::vector<std::string> sounds;
    for (size_t f = 0; f < note_.fields.size(); ++f) {
      std::string& field = note_.fields[f];
      TakeSoundReferences(&field, &sounds);
      bool html = header_.html;
      if (!header_.html_given && LooksLikeHtml(field)) {
        html = true;
        if (!html_told_) {
          warnings->push_back(where +
                              "the fields hold HTML, and the export has no #html line to say "
                              "so; they are read as HTML");
        }
        html_told_ = true;
      }
      if (f < 3) texts[f] = html ? HtmlToText(field) : TidyText(field);
    }
    if (texts[0].empty()) {
      warnings->push_back(where + "no word; skipped");
      continue;
    }
    if (texts[1].empty()) warnings->push_back(where + "no meaning; kept with an empty meaning");
    *row = WordListRow();
    row->where = "line " + std::to_string(note_.line);
    std::u16string* out[] = {&row->entry.word, &row->entry.meaning, &row->entry.fourth_text};
    for (int t = 0; t < 3; ++t) {
      if (!TakeText(texts[t], kFields[t], t == 0, where, out[t], warnings, error))
        return Step::kFault;
    }
    if (!sounds.empty()) {
      const std::string name = header_.html || html_told_ ? HtmlToText(sounds[0]) : sounds[0];
      if (sounds.size() > 1) {
        warnings->push_back(where + std::to_string(sounds.size()) +
                            " [sound:...] references; the first, " + name + ", is taken");
      }
      TakeSound(where, name, row, warnings);
    }
    CompleteRow(row);
    return Step::kRow;
  }
}

bool AnkiListReader::Rewind(std::string* error) {
  options_.check_recordings = false;
  reader_ = DelimitedReader(&source_);
  header_ = {};
  media_.clear();
  std::vector<std::string> told;  // by the first reading
  return Open(&told, error);
}

}  // namespace

std::unique_ptr<WordListReader> OpenAnkiWordList(const WordListOptions& options,
                                                 std::vector<std::string>* warnings,
                                                 std::string* error) {
  auto reader = std::make_unique<AnkiListReader>(options);
  if (!reader->Open(warnings, error)) return nullptr;
  return reader;
}
