// A new version of a Word File taking over its earlier version's progress: the words of
// both read by text, paired, and the score file written for the new word order.
#include "worddata/word_file_versions.h"

#include <map>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "worddata/word_file.h"

namespace {

constexpr int kSlotUnits = kWordTextUnits - 1;

std::u16string g_replaced;  // the path a new version replaced last, until it is opened

uint32_t LittleEndian(const uint8_t* bytes, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes[i];
  return value;
}

// The Word text of each word as the reader shows it (at most 255 units, up to the first
// zero); empty for a word whose record cannot be read. false when the file cannot be opened
// or lacks its header and word table.
bool ReadWordTexts(const char16_t* path, std::vector<std::u16string>* words) {
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return false;
  const int64_t size = pf::GetFileSize(file);
  uint8_t header[kWordFileHeaderSize];
  bool ok = pf::ReadFile(file, header, kWordFileHeaderSize) == kWordFileHeaderSize;
  const uint32_t count = ok ? LittleEndian(header + kWordFileHeaderContentSize, 4) : 0;
  ok = ok && kWordFileHeaderSize + 4 * int64_t(count) <= size;
  std::vector<uint8_t> table(ok ? size_t(count) * 4 : 0);
  ok = ok &&
       (table.empty() || pf::ReadFile(file, table.data(), int(table.size())) == int(table.size()));
  words->assign(ok ? count : 0, std::u16string());
  for (uint32_t i = 0; ok && i < count; ++i) {
    const int64_t record = LittleEndian(&table[size_t(i) * 4], 4);
    uint8_t head[4];  // the reserved field and the Word text's length
    if (record + 4 > size || pf::SeekFile(file, record, pf::SeekFrom::kBegin) < 0 ||
        pf::ReadFile(file, head, 4) != 4) {
      continue;
    }
    const int64_t length = LittleEndian(head + 2, 2);
    if (record + 4 + length > size) continue;
    uint8_t bytes[2 * kSlotUnits];
    const int wanted = int(length < int64_t(sizeof bytes) ? length : int64_t(sizeof bytes));
    if (pf::ReadFile(file, bytes, wanted) != wanted) continue;
    std::u16string& text = (*words)[i];
    for (int unit = 0; unit < wanted / 2; ++unit) {
      const char16_t c = char16_t(bytes[2 * unit] | bytes[2 * unit + 1] << 8);
      if (c == 0) break;
      text.push_back(c);
    }
  }
  pf::CloseFile(file);
  return ok;
}

// "data\Animals" for "\My Documents\VRBS\Animals.xwf", as OpenWordFile names the scores.
std::u16string ScoreNameOf(const char16_t* path) {
  std::u16string name = path;
  const size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  name.resize(name.size() > 4 ? name.size() - 4 : 0);
  return u"data\\" + name;
}

}  // namespace

std::vector<int32_t> MatchWordsByText(const std::vector<std::u16string>& earlier,
                                      const std::vector<std::u16string>& replacing) {
  std::map<std::u16string, std::vector<int32_t>> by_text;  // each text's words, last first
  for (size_t i = earlier.size(); i-- > 0;) {
    if (!earlier[i].empty()) by_text[earlier[i]].push_back(int32_t(i));
  }
  std::vector<int32_t> matches(replacing.size(), -1);
  for (size_t j = 0; j < replacing.size(); ++j) {
    auto found = by_text.find(replacing[j]);
    if (found == by_text.end() || found->second.empty()) continue;
    matches[j] = found->second.back();
    found->second.pop_back();
  }
  return matches;
}

WordFileProgress CarryProgress(const WordFileProgress& earlier,
                               const std::vector<int32_t>& matches) {
  WordFileProgress progress;
  const int32_t earlier_count = int32_t(earlier.records.size());
  progress.records.assign(matches.size(), ScoreRecord{});
  std::vector<int32_t> new_index(size_t(earlier_count), -1);
  for (size_t j = 0; j < matches.size(); ++j) {
    const int32_t old = matches[j];
    if (old < 0 || old >= earlier_count) continue;
    progress.records[j] = earlier.records[size_t(old)];
    new_index[size_t(old)] = int32_t(j);
  }
  // The list in its order, less the words gone, then topped up as RefillLearningList does:
  // the lowest-indexed words neither complete nor listed.
  std::vector<bool> listed(matches.size(), false);
  for (int32_t old : earlier.learning_list) {
    if (old < 0 || old >= earlier_count || new_index[size_t(old)] < 0) continue;
    const int32_t word = new_index[size_t(old)];
    if (listed[size_t(word)]) continue;
    listed[size_t(word)] = true;
    progress.learning_list.push_back(word);
  }
  const size_t length = earlier.learning_list.size();
  for (size_t j = 0; j < matches.size() && progress.learning_list.size() < length; ++j) {
    if (listed[j] || progress.records[j].bolComplete != 0) continue;
    listed[j] = true;
    progress.learning_list.push_back(int32_t(j));
  }
  for (const ScoreRecord& record : progress.records) {
    if (record.bolComplete != 0) ++progress.completed;
  }
  return progress;
}

VersionCarry CarryProgressToNewVersion(const char16_t* earlier_path, const char16_t* new_path,
                                       VersionChanges* changes) {
  *changes = VersionChanges{};
  std::vector<std::u16string> earlier_words, new_words;
  if (!ReadWordTexts(earlier_path, &earlier_words) || !ReadWordTexts(new_path, &new_words)) {
    return VersionCarry::kFailed;
  }
  const std::vector<int32_t> matches = MatchWordsByText(earlier_words, new_words);
  int kept = 0;
  for (int32_t match : matches)
    kept += match >= 0 ? 1 : 0;
  if (kept == 0) return VersionCarry::kUnrelated;
  changes->added = int(new_words.size()) - kept;
  changes->removed = int(earlier_words.size()) - kept;

  const std::u16string score_name = ScoreNameOf(new_path);
  WordFileProgress earlier;
  const int read =
      ReadWordFileProgress(score_name.c_str(), int32_t(earlier_words.size()), &earlier);
  if (read == 0) {
    if (WriteWordFileProgress(score_name.c_str(), CarryProgress(earlier, matches)) != 0) {
      return VersionCarry::kFailed;
    }
    changes->progress_kept = true;
  }
  // Without progress of the earlier version's count there is nothing to carry: the new
  // version's own scores come as for any Word File when it is opened.
  g_replaced = new_path;
  if (pf::TextCompare(GetCurrentWordFilePath(), new_path) == 0) OpenWordFile(new_path);
  return VersionCarry::kCarried;
}

bool TakeReplacedWordFile(const char16_t* path) {
  if (g_replaced.empty() || path == nullptr || pf::TextCompare(g_replaced.c_str(), path) != 0) {
    return false;
  }
  g_replaced.clear();
  return true;
}
