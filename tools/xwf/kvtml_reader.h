// KVTML 2, the lesson format of the KDE vocabulary trainers, read into plain records: its
// identifiers (one per language) and its entries, each with one translation per
// identifier. Only what a Word File can use is kept: a translation's text, comment and
// sound link. The XML is parsed by libxml2, without network access or external files.
#pragma once

#include <string>
#include <vector>

struct KvtmlIdentifier {
  std::string id;
  std::string locale;  // "es", "en", ...; may be empty
  std::string name;    // "Spanish"
};

struct KvtmlTranslation {
  std::string identifier_id;
  std::string text;     // white space at both ends removed
  std::string comment;  // likewise
  std::string sound;    // the link as written: a relative path or a file: URL
};

struct KvtmlEntry {
  std::string id;
  int line = 0;
  std::vector<KvtmlTranslation> translations;
  // The entry's translation for the identifier, or null.
  const KvtmlTranslation* For(const std::string& identifier_id) const;
};

struct KvtmlLesson {
  std::vector<KvtmlIdentifier> identifiers;
  std::vector<KvtmlEntry> entries;
};

// False with *error ("line 7: ...") on XML that is not well-formed, a root that is not a
// KVTML 2 <kvtml>, no identifiers, an identifier, entry or translation without its id, an
// entry id given twice, or a text holding an entity the file declares itself.
bool ParseKvtml(const std::string& bytes, KvtmlLesson* lesson, std::string* error);

// The local path a sound link names ("sounds/gato.ogg", "file:///home/me/gato.ogg" with its
// %-escapes undone), relative ones against `folder`. False when it names no local file.
bool KvtmlSoundPath(const std::string& link, const std::string& folder, std::string* path);
