// Anki's "Notes in Plain Text" export: header lines first ("#separator:tab", "#html:true",
// "#tags column:3", ...), then one note a line, its fields split by the separator (a tab
// unless the header says otherwise) and quoted as in CSV where they need it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "csv_reader.h"

struct AnkiNote {
  int line = 0;
  // The note's own fields in order; the columns the header gives to tags, the deck, the
  // note type and the note's id are left out.
  std::vector<std::string> fields;
};

// What the header lines say of the notes.
struct AnkiHeader {
  char separator = '\t';
  bool html = false;
  bool html_given = false;      // a #html line says whether the fields are HTML
  bool any_line = false;        // the export has header lines at all
  std::set<int> other_columns;  // from 1: tags, deck, note type, note id
};

// One header line ("#separator:tab"), its number for messages. False with *error on a
// value the reader does not know; a line it does not know is told in *warnings.
bool ReadAnkiHeaderLine(const std::string& line, int number, AnkiHeader* header,
                        std::vector<std::string>* warnings, std::string* error);
// The note a record of the export holds: its fields, less the header's other columns.
void TakeNote(const AnkiHeader& header, CsvRecord* record, AnkiNote* note);
// Whether a field holds HTML markup: an element's tag or an entity.
bool LooksLikeHtml(const std::string& field);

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
