// KVTML lessons that keep one language a file (the Spanish words in one, their meanings in
// another of the same lesson name, as the KDE vocabulary trainers' lessons are shipped):
// given together, the two make one Word File, built by `xwf build SPANISH --meanings
// OTHER`. "es/animals.kvtml" and "en/animals.kvtml", or "colores-es.kvtml" and
// "colores-en.kvtml", are two languages of one lesson ("animals", "colores").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pf {

struct LessonPairs {
  // Each paired lesson's first file given -> the other one; the other one is not staged
  // on its own.
  std::map<std::string, std::string> partner_of;
  std::vector<std::string> partners;  // the second files
};

// The pairs among the files given: exactly two .kvtml files of one lesson name.
LessonPairs PairLessons(const std::vector<std::string>& host_paths);
bool IsPairedPartner(const LessonPairs& pairs, const std::string& given);

// Stages a file given (StageFile), a paired lesson with its partner: the one with Spanish
// words is the word list, the other gives the meanings (whichever order they came in), and
// the Word File is named after the lesson, its language left out. Empty, or why not, as
// StageFile says it, except that a one-language lesson asks for its other language's lesson
// given with it (which the program can take), not for an xwf option. *wanted_name: the
// name the Word File is to have.
std::string StageWithLessons(const LessonPairs& pairs, const std::string& given,
                             const std::string& staged_path, std::u16string* wanted_name);

}  // namespace pf
