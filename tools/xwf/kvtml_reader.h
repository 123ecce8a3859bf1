// KVTML 2, the lesson format of the KDE vocabulary trainers, read into plain records: its
// identifiers (one per language) and its entries, each with one translation per
// identifier. Only what a Word File can use is kept: a translation's text, comment and
// sound link. The XML is read as a stream by libxml2's reader, without network access or
// external files, and the entries' texts are kept one after another in one string, so
// that a lesson takes little more memory than its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KvtmlIdentifier {
  std::string id;
  std::string locale;  // "es", "en", ...; may be empty
  std::string name;    // "Spanish"
};

// A text of the lesson's entries: a stretch of KvtmlLesson::texts.
struct KvtmlText {
  uint32_t offset = 0;
  uint32_t size = 0;
};

struct KvtmlTranslation {
  KvtmlText identifier_id;
  KvtmlText text;     // white space at both ends removed
  KvtmlText comment;  // likewise
  KvtmlText sound;    // the link as written: a relative path or a file: URL
};

struct KvtmlEntry {
  KvtmlText id;
  int line = 0;
  uint32_t first = 0;  // its translations: KvtmlLesson::translations[first, first + count)
  uint32_t count = 0;
};

struct KvtmlLesson {
  std::vector<KvtmlIdentifier> identifiers;
  std::vector<KvtmlEntry> entries;
  std::vector<KvtmlTranslation> translations;
  std::string texts;

  std::string_view Text(KvtmlText text) const {
    return std::string_view(texts).substr(text.offset, text.size);
  }
  // The entry's translation for the identifier, or null.
  const KvtmlTranslation* For(const KvtmlEntry& entry, std::string_view identifier_id) const;
};

// False with *error ("line 7: ...") on XML that is not well-formed, a root that is not a
// KVTML 2 <kvtml>, no identifiers, an identifier, entry or translation without its id, an
// entry id given twice, or a text holding an entity the file declares itself.
bool ParseKvtml(const std::string& bytes, KvtmlLesson* lesson, std::string* error);

// The local path a sound link names ("sounds/gato.ogg", "file:///home/me/gato.ogg" with its
// %-escapes undone), relative ones against `folder`. False when it names no local file.
bool KvtmlSoundPath(const std::string& link, const std::string& folder, std::string* path);
