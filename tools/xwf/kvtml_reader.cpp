#include "kvtml_reader.h"

#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <numeric>

namespace {

// Whatever the file's DOCTYPE says, nothing is fetched, and the libxml2 default limits
// against entity amplification stay on.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

constexpr size_t kReservedEntries = 1000000;
constexpr size_t kReservedTextBytes = 256u << 20;

struct ReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The parser goes on after its first fault and reports what follows from it; the first
// one is the one to tell.
struct FirstFault {
  bool seen = false;
  int line = 0;
  int code = 0;
  std::string message;
};

// Called from libxml2's C code: nothing may be thrown through it, so that a message that
// cannot be kept for want of memory is left out.
void NoteFault(void* data, xmlError* fault) {
  auto* first = static_cast<FirstFault*>(data);
  if (first->seen || fault == nullptr || fault->level < XML_ERR_ERROR) return;
  first->seen = true;
  first->line = fault->line;
  first->code = fault->code;
  try {
    first->message = fault->message != nullptr ? fault->message : "";
  } catch (const std::bad_alloc&) {
    first->message.clear();
  }
  while (!first->message.empty() &&
         (first->message.back() == '\n' || first->message.back() == ' ')) {
    first->message.pop_back();
  }
  std::replace(first->message.begin(), first->message.end(), '\n', ' ');
}

// The elements the lesson is read from, by their depth below the root:
// kvtml / identifiers / identifier / locale, name
// kvtml / entries / entry / translation / text, comment, sound
enum class Field { kLocale, kName, kText, kComment, kSound };

// Walks the reader's nodes in document order. Faults of the lesson's structure are kept,
// the first of each part, and told in the order the whole document would be checked in:
// the root, then the identifiers, then the entries; the walk goes on to the end, so that
// XML that is not well-formed is told before all of them.
class LessonWalk {
 public:
  LessonWalk(xmlTextReaderPtr reader, KvtmlLesson* lesson) : reader_(reader), lesson_(lesson) {}

  // False with *error, or with *error empty when the XML is not well-formed.
  bool Run(std::string* error);
  // How the parser's fault is told: as the parser words it, except where the reader's way
  // of reading (a chunk at a time) makes its wording less plain than it can be.
  std::string Failure(const FirstFault& fault) const;

 private:
  enum class Step { kInto, kOver };  // read the node's children, or skip them

  Step Element(int depth, const char* name);
  void EndElement(int depth);
  void FieldContent(int type);
  void StartField(Field field, int depth);
  void EndField();
  std::string Line() const { return "line " + std::to_string(CurrentLine()); }
  int CurrentLine() const { return int(xmlGetLineNo(xmlTextReaderCurrentNode(reader_))); }
  bool Attribute(const char* name, std::string* value) const;
  bool AddText(const std::string& text, KvtmlText* where);
  void EntriesFault(const std::string& message);
  bool DuplicateId(std::string* error) const;

  xmlTextReaderPtr reader_;
  KvtmlLesson* lesson_;
  int root_line_ = 1;
  std::string root_error_, identifiers_error_, entries_error_;
  bool root_seen_ = false, identifiers_seen_ = false, entries_seen_ = false;
  bool in_identifiers_ = false, in_entries_ = false;
  bool in_identifier_ = false, in_entry_ = false, in_translation_ = false;
  KvtmlIdentifier identifier_;
  KvtmlTranslation translation_;
  bool taken_[5] = {};  // the first element of each field only
  bool in_field_ = false;
  Field field_ = Field::kText;
  int field_depth_ = 0;
  std::string field_text_;
  int skip_depth_ = -1;  // the depth of an element whose content is not read, or -1
  // The elements open at the reader's place, with their lines.
  std::vector<std::pair<std::string, int>> open_;
};

bool LessonWalk::Attribute(const char* name, std::string* value) const {
  xmlChar* raw = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(name));
  if (raw == nullptr) return false;
  *value = reinterpret_cast<const char*>(raw);
  xmlFree(raw);
  return true;
}

bool LessonWalk::AddText(const std::string& text, KvtmlText* where) {
  std::string& texts = lesson_->texts;
  if (texts.size() + text.size() > UINT32_MAX) {
    EntriesFault(Line() + ": the lesson's texts are larger than 4 GiB");
    return false;
  }
  where->offset = uint32_t(texts.size());
  where->size = uint32_t(text.size());
  texts += text;
  return true;
}

void LessonWalk::EntriesFault(const std::string& message) {
  if (entries_error_.empty()) entries_error_ = message;
}

void LessonWalk::StartField(Field field, int depth) {
  taken_[int(field)] = true;
  in_field_ = true;
  field_ = field;
  field_depth_ = depth;
  field_text_.clear();
  if (xmlTextReaderIsEmptyElement(reader_) == 1) EndField();
}

void LessonWalk::EndField() {
  in_field_ = false;
  const std::string text = Trimmed(field_text_);
  switch (field_) {
    case Field::kLocale:
      identifier_.locale = text;
      break;
    case Field::kName:
      identifier_.name = text;
      break;
    case Field::kText:
      AddText(text, &translation_.text);
      break;
    case Field::kComment:
      AddText(text, &translation_.comment);
      break;
    case Field::kSound:
      AddText(text, &translation_.sound);
      break;
  }
}

// The text of a field: its text and CDATA, trimmed. A reference to an entity of the file's
// own is refused rather than expanded or dropped.
void LessonWalk::FieldContent(int type) {
  if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
      type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
    const xmlChar* value = xmlTextReaderConstValue(reader_);
    if (value != nullptr) field_text_ += reinterpret_cast<const char*>(value);
  } else if (type == XML_READER_TYPE_ENTITY_REFERENCE) {
    const xmlChar* name = xmlTextReaderConstName(reader_);
    const std::string message = Line() + ": the entity &" +
                                (name ? reinterpret_cast<const char*>(name) : "") +
                                "; is not read; write the text itself";
    if (in_identifier_) {
      if (identifiers_error_.empty()) identifiers_error_ = message;
    } else {
      EntriesFault(message);
    }
  }
}

LessonWalk::Step LessonWalk::Element(int depth, const char* name) {
  const bool empty = xmlTextReaderIsEmptyElement(reader_) == 1;
  if (in_field_) return Step::kOver;  // an element inside a text holds none of it
  if (depth == 0) {
    root_seen_ = true;
    root_line_ = CurrentLine();
    std::string version;
    if (std::strcmp(name, "kvtml") != 0) {
      root_error_ = Line() + ": the root element is <" + name + ">, not <kvtml>";
    } else if (Attribute("version", &version) && !version.empty() && version[0] != '2') {
      root_error_ = Line() + ": KVTML version " + version + "; only version 2 is read";
    }
    return root_error_.empty() ? Step::kInto : Step::kOver;
  }
  if (depth == 1) {
    if (std::strcmp(name, "identifiers") == 0 && !identifiers_seen_) {
      identifiers_seen_ = true;
      in_identifiers_ = !empty;
      return Step::kInto;
    }
    if (std::strcmp(name, "entries") == 0 && !entries_seen_) {
      entries_seen_ = true;
      in_entries_ = !empty;
      return Step::kInto;
    }
    return Step::kOver;
  }
  if (depth == 2 && in_identifiers_ && std::strcmp(name, "identifier") == 0) {
    if (!identifiers_error_.empty()) return Step::kOver;
    identifier_ = {};
    if (!Attribute("id", &identifier_.id)) {
      identifiers_error_ = Line() + ": an <identifier> without an id";
      return Step::kOver;
    }
    std::fill(std::begin(taken_), std::end(taken_), false);
    in_identifier_ = true;
    if (empty) EndElement(depth);
    return Step::kInto;
  }
  if (depth == 2 && in_entries_ && std::strcmp(name, "entry") == 0) {
    if (!entries_error_.empty()) return Step::kOver;
    KvtmlEntry entry;
    entry.line = CurrentLine();
    std::string id;
    if (!Attribute("id", &id)) {
      EntriesFault(Line() + ": an <entry> without an id");
      return Step::kOver;
    }
    if (!AddText(id, &entry.id)) return Step::kOver;
    entry.first = uint32_t(lesson_->translations.size());
    lesson_->entries.push_back(entry);
    in_entry_ = !empty;
    return Step::kInto;
  }
  if (depth == 3 && in_identifier_) {
    if (std::strcmp(name, "locale") == 0 && !taken_[int(Field::kLocale)]) {
      StartField(Field::kLocale, depth);
    } else if (std::strcmp(name, "name") == 0 && !taken_[int(Field::kName)]) {
      StartField(Field::kName, depth);
    } else {
      return Step::kOver;
    }
    return Step::kInto;
  }
  if (depth == 3 && in_entry_ && std::strcmp(name, "translation") == 0) {
    if (!entries_error_.empty()) return Step::kOver;
    translation_ = {};
    std::string id;
    if (!Attribute("id", &id)) {
      EntriesFault(Line() + ": a <translation> without an id");
      return Step::kOver;
    }
    if (!AddText(id, &translation_.identifier_id)) return Step::kOver;
    std::fill(std::begin(taken_), std::end(taken_), false);
    in_translation_ = true;
    if (empty) EndElement(depth);
    return Step::kInto;
  }
  if (depth == 4 && in_translation_) {
    const Field fields[] = {Field::kText, Field::kComment, Field::kSound};
    const char* names[] = {"text", "comment", "sound"};
    for (int f = 0; f < 3; ++f) {
      if (std::strcmp(name, names[f]) == 0 && !taken_[int(fields[f])]) {
        StartField(fields[f], depth);
        return Step::kInto;
      }
    }
  }
  return Step::kOver;
}

void LessonWalk::EndElement(int depth) {
  if (in_field_ && depth == field_depth_) {
    EndField();
  } else if (depth == 3 && in_translation_) {
    in_translation_ = false;
    if (entries_error_.empty()) {
      lesson_->translations.push_back(translation_);
      ++lesson_->entries.back().count;
    }
  } else if (depth == 2 && in_identifier_) {
    in_identifier_ = false;
    if (identifiers_error_.empty()) lesson_->identifiers.push_back(std::move(identifier_));
  } else if (depth == 2) {
    in_entry_ = false;
  } else if (depth == 1) {
    in_identifiers_ = in_entries_ = false;
  }
}

// The first entry, in the file's order, whose id an earlier entry has: found by sorting,
// since a set of every id would take more memory than the lesson.
bool LessonWalk::DuplicateId(std::string* error) const {
  const std::vector<KvtmlEntry>& entries = lesson_->entries;
  std::vector<uint32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0u);
  auto id = [&](uint32_t e) { return lesson_->Text(entries[e].id); };
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return id(a) < id(b); });
  size_t second = entries.size();
  size_t first = 0;
  for (size_t i = 1; i < order.size(); ++i) {
    if (id(order[i]) == id(order[i - 1]) && (i < 2 || id(order[i - 2]) != id(order[i])) &&
        order[i] < second) {
      second = order[i];
      first = order[i - 1];
    }
  }
  if (second == entries.size()) return false;
  *error = "line " + std::to_string(entries[second].line) + ": entry " +
           std::string(id(uint32_t(second))) + ": the id is given twice (first on line " +
           std::to_string(entries[first].line) + ")";
  return true;
}

std::string LessonWalk::Failure(const FirstFault& fault) const {
  const std::string where = "line " + std::to_string(fault.line) + ": ";
  if (!fault.seen) return "line 1: not well-formed XML";
  if (fault.code == XML_ERR_DOCUMENT_END && !open_.empty()) {
    return where + "not well-formed XML: Premature end of data in tag " + open_.back().first +
           " line " + std::to_string(open_.back().second);
  }
  if (fault.code == XML_ERR_DOCUMENT_END && !root_seen_) {
    return where + "not well-formed XML: Document is empty";
  }
  const size_t bytes = fault.message.find("Bytes:");
  if (fault.code == XML_ERR_INVALID_CHAR &&
      fault.message.rfind("Input is not proper UTF-8", 0) == 0 && bytes != std::string::npos) {
    return where + "the text is not UTF-8 (" + fault.message.substr(bytes) +
           "); save the lesson as UTF-8, or name its encoding in its <?xml ...?> line";
  }
  return where + "not well-formed XML: " + fault.message;
}

bool LessonWalk::Run(std::string* error) {
  int result = xmlTextReaderRead(reader_);
  while (result == 1) {
    const int type = xmlTextReaderNodeType(reader_);
    const int depth = xmlTextReaderDepth(reader_);
    if (type == XML_READER_TYPE_ELEMENT) {
      const xmlChar* raw = xmlTextReaderConstLocalName(reader_);
      const char* name = raw != nullptr ? reinterpret_cast<const char*>(raw) : "";
      const bool empty = xmlTextReaderIsEmptyElement(reader_) == 1;
      if (!empty) open_.emplace_back(name, CurrentLine());
      if (skip_depth_ < 0 && Element(depth, name) == Step::kOver && !empty) skip_depth_ = depth;
    } else if (type == XML_READER_TYPE_END_ELEMENT) {
      if (!open_.empty()) open_.pop_back();
      if (skip_depth_ < 0) {
        EndElement(depth);
      } else if (depth == skip_depth_) {
        skip_depth_ = -1;
      }
    } else if (skip_depth_ < 0 && in_field_ && depth == field_depth_ + 1) {
      FieldContent(type);
    }
    result = xmlTextReaderRead(reader_);
  }
  if (result < 0 || !root_seen_) return false;
  if (!root_error_.empty()) {
    *error = root_error_;
  } else if (!identifiers_error_.empty()) {
    *error = identifiers_error_;
  } else if (lesson_->identifiers.empty()) {
    *error = "line " + std::to_string(root_line_) +
             ": no <identifiers> with an <identifier> (is this KVTML 2?)";
  } else if (!DuplicateId(error) && !entries_error_.empty()) {
    *error = entries_error_;
  }
  return error->empty();
}

// How many elements of that name the bytes seem to hold: enough to reserve room for them
// at once, without the copies of a growing vector.
size_t CountTags(const std::string& bytes, std::string_view name) {
  size_t count = 0;
  for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end < bytes.size() && std::strchr(" \t\r\n/>", bytes[end]) != nullptr) ++count;
  }
  return count;
}

}  // namespace

const KvtmlTranslation* KvtmlLesson::For(const KvtmlEntry& entry,
                                         std::string_view identifier_id) const {
  for (uint32_t t = entry.first; t < entry.first + entry.count; ++t) {
    if (Text(translations[t].identifier_id) == identifier_id) return &translations[t];
  }
  return nullptr;
}

bool ParseKvtml(const std::string& bytes, KvtmlLesson* lesson, std::string* error) {
  *lesson = {};
  error->clear();
  if (bytes.size() > size_t(INT32_MAX)) {
    *error = "line 1: larger than 2 GiB";
    return false;
  }
  std::unique_ptr<xmlTextReader, ReaderFree> reader(
      xmlReaderForMemory(bytes.data(), int(bytes.size()), "lesson.kvtml", nullptr, kParseOptions));
  if (!reader) {
    *error = "line 1: the XML parser cannot start";
    return false;
  }
  // Room for what a lesson of a usual size holds, at once; beyond it (or for a file that
  // only pretends to hold so much) the records grow as they are read.
  lesson->entries.reserve(std::min(CountTags(bytes, "<entry"), kReservedEntries));
  lesson->translations.reserve(std::min(CountTags(bytes, "<translation"), 2 * kReservedEntries));
  // The texts are parts of the file (entities aside): room for them in one block, whose
  // untouched part takes no memory.
  lesson->texts.reserve(std::min(bytes.size(), kReservedTextBytes));
  FirstFault fault;
  xmlTextReaderSetStructuredErrorHandler(reader.get(), NoteFault, &fault);
  LessonWalk walk(reader.get(), lesson);
  const bool read = walk.Run(error);
  if (!read) {
    if (error->empty()) *error = walk.Failure(fault);
    *lesson = {};
  }
  return read;
}

bool KvtmlSoundPath(const std::string& link, const std::string& folder, std::string* path) {
  if (link.empty()) return false;
  std::string local = link;
  const size_t colon = link.find(':');
  const size_t slash = link.find('/');
  const bool has_scheme =
      colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash);
  if (has_scheme) {
    if (link.compare(0, 5, "file:") != 0) return false;  // http: and the like
    local = link.substr(5);
    if (local.compare(0, 2, "//") == 0) {
      const size_t path_start = local.find('/', 2);  // after an empty or "localhost" host
      if (path_start == std::string::npos) return false;
      const std::string host = local.substr(2, path_start - 2);
      if (!host.empty() && host != "localhost") return false;
      local = local.substr(path_start);
    }
    char* unescaped = xmlURIUnescapeString(local.c_str(), 0, nullptr);
    if (unescaped == nullptr) return false;
    local = unescaped;
    xmlFree(unescaped);
  }
  if (local.empty() || local.find('\0') != std::string::npos) return false;
  namespace fs = std::filesystem;
  auto place = [&folder](const std::string& name) {
    fs::path p(name);
    return p.is_absolute() ? p.string() : (fs::path(folder) / p).string();
  };
  *path = place(local);
  // Relative links may be written %-escaped too; the name as written wins if it exists.
  std::error_code code;
  if (!has_scheme && local.find('%') != std::string::npos && !fs::exists(*path, code)) {
    char* unescaped = xmlURIUnescapeString(local.c_str(), 0, nullptr);
    if (unescaped != nullptr) {
      if (*unescaped != 0) *path = place(unescaped);
      xmlFree(unescaped);
    }
  }
  return true;
}
