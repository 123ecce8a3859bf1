// Any bytes as an Anki plain-text export: decoding it (UTF-8 or UTF-16), reading its
// header and notes, taking out the sound references and turning the HTML fields into Word
// File texts must neither crash nor hang, a refusal always says why, and every text that
// is taken is cut to fit a Word File (a part of it from its start).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "anki_reader.h"
#include "html_text.h"
#include "list_text.h"
#include "word_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  std::string error;
  if (!DecodeListText(bytes, &text, &error)) {
    if (error.rfind("line ", 0) != 0) abort();
    return 0;
  }
  AnkiExport deck;
  std::vector<std::string> warnings;
  if (!ParseAnkiExport(text, &deck, &warnings, &error)) {
    if (error.empty()) abort();
    return 0;
  }
  for (AnkiNote& note : deck.notes) {
    for (std::string& field : note.fields) {
      std::vector<std::string> sounds;
      const size_t before = field.size();
      TakeSoundReferences(&field, &sounds);
      if (sounds.empty() != (field.size() == before)) abort();
      const std::string plain = deck.html ? HtmlToText(field) : TidyText(field);
      std::u16string word_text;
      std::string problem;
      if (!MakeWordText(plain, "field", &word_text, &problem)) continue;
      const std::u16string whole = word_text;
      if (CutToFit(&word_text) != (whole.size() > kMaxTextUnits)) abort();
      if (word_text.size() > kMaxTextUnits || whole.compare(0, word_text.size(), word_text) != 0) {
        abort();
      }
    }
  }
  return 0;
}
