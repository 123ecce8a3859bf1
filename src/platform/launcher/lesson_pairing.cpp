/*
 * Matches .kvtml files given together by lesson name and stages each matched pair as one Word
 * File. PairLessons groups the paths by lower-cased stem without its language ending and keeps the
 * groups of exactly two; folders play no part. StageWithLessons looks a path up in those pairs: a
 * paired one is tried in both orders, any other goes to StageFile alone. A partner has no entry of
 * its own in partner_of, so callers must pass over it with IsPairedPartner first.
 */
#include "platform/launcher/lesson_pairing.h"

#include <algorithm>
#include <filesystem>

#include "platform/launcher/file_import.h"
#include "platform/launcher/file_staging.h"
#include "platform/text.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

bool IsLesson(const std::string& path) {
  return AsciiLower(fs::path(path).extension().string()) == ".kvtml";
}

// Judges by form alone, two or three letters from a to z, with no list of real codes: "colores-2"
// keeps its ending, but "sea-air" becomes "sea".
bool IsLanguageCode(const std::string& text) {
  if (text.size() < 2 || text.size() > 3) return false;
  for (char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// "colores-es" -> "colores"; a stem without a language stays as it is.
std::string LessonStem(const std::string& given) {
  const std::string stem = fs::path(given).stem().string();
  const size_t cut = stem.find_last_of("-_.");
  // A separator at the very start is not cut, or "-es" would leave an empty lesson name.
  if (cut == std::string::npos || cut == 0) return stem;
  return IsLanguageCode(AsciiLower(stem.substr(cut + 1))) ? stem.substr(0, cut) : stem;
}

std::string LessonKey(const std::string& given) {
  return AsciiLower(LessonStem(given));
}

}  // namespace

LessonPairs PairLessons(const std::vector<std::string>& host_paths) {
  std::map<std::string, std::vector<std::string>> by_lesson;
  for (const std::string& given : host_paths) {
    if (!IsLesson(given)) continue;
    std::vector<std::string>& files = by_lesson[LessonKey(given)];
    // The same path given twice counts once, so a file cannot become its own partner.
    if (std::find(files.begin(), files.end(), given) == files.end()) files.push_back(given);
  }
  LessonPairs pairs;
  for (const auto& [lesson, files] : by_lesson) {
    if (files.size() != 2) continue;  // one alone, or more than a pair can say
    pairs.partner_of[files[0]] = files[1];
    pairs.partners.push_back(files[1]);
  }
  return pairs;
}

bool IsPairedPartner(const LessonPairs& pairs, const std::string& given) {
  return std::find(pairs.partners.begin(), pairs.partners.end(), given) != pairs.partners.end();
}

namespace {

std::string StagePairedLesson(const std::string& given, const std::string& partner,
                              const std::string& staged_path) {
  const std::string first = StageFile(given, staged_path, partner);
  if (first.empty()) return "";
  std::error_code error;
  // Clears whatever the first try left before the second writes to the same path. The error is
  // ignored, as there may be no file.
  fs::remove(staged_path, error);
  // The Spanish words may be in the other file.
  const std::string second = StageFile(partner, staged_path, given);
  if (second.empty()) return "";
  fs::remove(staged_path, error);
  // The fault of the file that holds the words, rather than the other's lack of them.
  return first.find("for the word (") != std::string::npos ? second : first;
}

std::u16string LessonWordFileName(const std::string& given) {
  const fs::path path(given);
  return WordFileNameFor((path.parent_path() / (LessonStem(given) + ".xwf")).string(), true);
}

// Hangs on the exact wording of the message: if the option's text is not found, the reason passes
// unchanged, as does the empty one that means success.
std::string LessonAdviceFor(const std::string& reason) {
  const std::string option = "; give the meanings' file with --meanings";
  const size_t at = reason.find(option);
  if (at == std::string::npos) return reason;
  return reason.substr(0, at) +
         ": a lesson that keeps one language a file comes in with its other language's lesson "
         "of the same name (the English one): name both, or drop both onto the window at once";
}

}  // namespace

std::string StageWithLessons(const LessonPairs& pairs, const std::string& given,
                             const std::string& staged_path, std::u16string* wanted_name) {
  const auto paired = pairs.partner_of.find(given);
  if (paired == pairs.partner_of.end()) {
    *wanted_name = WordFileNameFor(given, IsWordList(given));
    return LessonAdviceFor(StageFile(given, staged_path));
  }
  *wanted_name = LessonWordFileName(given);
  return LessonAdviceFor(StagePairedLesson(given, paired->second, staged_path));
}

}  // namespace pf
