// Any bytes as an Anki plain-text export: reading its header and notes, taking out the
// sound references and turning the HTML fields into Word File texts must neither crash
// nor hang, and every text that is taken fits a Word File.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "anki_reader.h"
#include "html_text.h"
#include "word_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  AnkiExport deck;
  std::vector<std::string> warnings;
  std::string error;
  if (!ParseAnkiExport(bytes, &deck, &warnings, &error)) {
    if (error.empty()) abort();
    return 0;
  }
  for (AnkiNote& note : deck.notes) {
    for (std::string& field : note.fields) {
      std::vector<std::string> sounds;
      const size_t before = field.size();
      TakeSoundReferences(&field, &sounds);
      if (sounds.empty() != (field.size() == before)) abort();
      const std::string text = deck.html ? HtmlToText(field) : TidyText(field);
      std::u16string word_text;
      std::string problem;
      if (MakeWordText(text, "field", &word_text, &problem) && word_text.size() > kMaxTextUnits) {
        abort();
      }
    }
  }
  return 0;
}
