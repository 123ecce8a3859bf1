// Anki's "Notes in Plain Text" export: header lines first ("#separator:tab", "#html:true",
// "#tags column:3", ...), then one note a line, its fields split by the separator (a tab
// unless the header says otherwise) and quoted as in CSV where they need it.
#pragma once

#include <string>
#include <vector>

struct AnkiNote {
  int line = 0;
  // The note's own fields in order; the columns the header gives to tags, the deck, the
  // note type and the note's id are left out.
  std::vector<std::string> fields;
};

struct AnkiExport {
  bool html = false;  // the fields are HTML
  std::vector<AnkiNote> notes;
};

// False with *error ("line 1: ...") on a separator or header value the reader does not
// know, or broken quoting. Header lines it does not know are told in *warnings
// ("line 3: ...") and ignored.
bool ParseAnkiExport(const std::string& text, AnkiExport* deck, std::vector<std::string>* warnings,
                     std::string* error);

// Takes every "[sound:NAME]" out of a field and gives the names in order.
void TakeSoundReferences(std::string* field, std::vector<std::string>* names);
