// xwf show-fields DECK.apkg: what a deck package holds (its decks and note types, each
// type's fields with a sample note) and how `xwf build` would take its fields, so that a
// learner can choose others with --fields.
#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "deck_list.h"
#include "deck_work_folder.h"

int RunShowFields(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    return Fail(kExitUsage, "usage: xwf show-fields DECK.apkg");
  }
  std::string error;
  DeckWorkFolder work;
  // The collection is taken out into the temporary folder, not beside the deck, which may
  // lie where nothing can be written.
  const char* tmp = std::getenv("TMPDIR");
  if (!work.Make(std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/deck", &error)) {
    return Fail(kExitBadInput, error);
  }
  std::string text;
  if (!DescribeDeckFields(args[0], work.path(), &text, &error)) {
    return Fail(kExitBadInput, error);
  }
  std::fputs(text.c_str(), stdout);
  return kExitOk;
}
