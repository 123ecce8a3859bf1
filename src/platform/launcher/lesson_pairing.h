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

// Stages a paired lesson: the one with Spanish words is the word list, the other gives the
// meanings (whichever order they came in). Empty, or why not, as StageFile says it.
std::string StagePairedLesson(const std::string& given, const std::string& partner,
                              const std::string& staged_path);
// The Word File's name for a lesson: the lesson's name, its language left out.
std::u16string LessonWordFileName(const std::string& given);

// A reason from xwf put in the learner's terms: a one-language lesson asks for its other
// language's lesson given with it (which the program can take), not for an xwf option.
std::string LessonAdviceFor(const std::string& reason);

}  // namespace pf
