#include "kvtml_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace {

// Whatever the file's DOCTYPE says, nothing is fetched, and the libxml2 default limits
// against entity amplification stay on.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

bool Named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Line(const xmlNode* node) {
  return "line " + std::to_string(xmlGetLineNo(node));
}

bool Attribute(const xmlNode* node, const char* name, std::string* value) {
  xmlChar* raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (raw == nullptr) return false;
  *value = reinterpret_cast<const char*>(raw);
  xmlFree(raw);
  return true;
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The text of an element: its text and CDATA, trimmed. A reference to an entity of the
// file's own is refused rather than expanded or dropped.
bool ElementText(const xmlNode* element, std::string* text, std::string* error) {
  std::string out;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content != nullptr) out += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ENTITY_REF_NODE) {
      *error = Line(child) + ": the entity &" + reinterpret_cast<const char*>(child->name) +
               "; is not read; write the text itself";
      return false;
    }
  }
  *text = Trimmed(out);
  return true;
}

// The text of the first child element of that name, or empty.
bool ChildText(const xmlNode* parent, const char* name, std::string* text, std::string* error) {
  text->clear();
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (Named(child, name)) return ElementText(child, text, error);
  }
  return true;
}

bool ReadIdentifiers(const xmlNode* identifiers, KvtmlLesson* lesson, std::string* error) {
  for (const xmlNode* node = identifiers->children; node != nullptr; node = node->next) {
    if (!Named(node, "identifier")) continue;
    KvtmlIdentifier identifier;
    if (!Attribute(node, "id", &identifier.id)) {
      *error = Line(node) + ": an <identifier> without an id";
      return false;
    }
    if (!ChildText(node, "locale", &identifier.locale, error) ||
        !ChildText(node, "name", &identifier.name, error)) {
      return false;
    }
    lesson->identifiers.push_back(std::move(identifier));
  }
  return true;
}

bool ReadTranslation(const xmlNode* node, KvtmlTranslation* translation, std::string* error) {
  if (!Attribute(node, "id", &translation->identifier_id)) {
    *error = Line(node) + ": a <translation> without an id";
    return false;
  }
  return ChildText(node, "text", &translation->text, error) &&
         ChildText(node, "comment", &translation->comment, error) &&
         ChildText(node, "sound", &translation->sound, error);
}

bool ReadEntries(const xmlNode* entries, KvtmlLesson* lesson, std::string* error) {
  std::unordered_map<std::string, int> first_line;
  for (const xmlNode* node = entries->children; node != nullptr; node = node->next) {
    if (!Named(node, "entry")) continue;
    KvtmlEntry entry;
    entry.line = int(xmlGetLineNo(node));
    if (!Attribute(node, "id", &entry.id)) {
      *error = Line(node) + ": an <entry> without an id";
      return false;
    }
    auto [at, added] = first_line.emplace(entry.id, entry.line);
    if (!added) {
      *error = Line(node) + ": entry " + entry.id + ": the id is given twice (first on line " +
               std::to_string(at->second) + ")";
      return false;
    }
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (!Named(child, "translation")) continue;
      KvtmlTranslation translation;
      if (!ReadTranslation(child, &translation, error)) return false;
      entry.translations.push_back(std::move(translation));
    }
    lesson->entries.push_back(std::move(entry));
  }
  return true;
}

// The parser goes on after its first fault and reports what follows from it; the first
// one is the one to tell.
struct FirstFault {
  bool seen = false;
  int line = 0;
  std::string message;
};

void NoteFault(void* data, xmlError* fault) {
  auto* first = static_cast<FirstFault*>(data);
  if (first->seen || fault == nullptr || fault->level < XML_ERR_ERROR) return;
  first->seen = true;
  first->line = fault->line;
  first->message = fault->message != nullptr ? fault->message : "";
  while (!first->message.empty() &&
         (first->message.back() == '\n' || first->message.back() == ' ')) {
    first->message.pop_back();
  }
}

std::string ParseFailure(const FirstFault& fault) {
  if (!fault.seen) return "line 1: not well-formed XML";
  return "line " + std::to_string(fault.line) + ": not well-formed XML: " + fault.message;
}

}  // namespace

const KvtmlTranslation* KvtmlEntry::For(const std::string& identifier_id) const {
  for (const KvtmlTranslation& t : translations) {
    if (t.identifier_id == identifier_id) return &t;
  }
  return nullptr;
}

bool ParseKvtml(const std::string& bytes, KvtmlLesson* lesson, std::string* error) {
  *lesson = {};
  if (bytes.size() > size_t(INT32_MAX)) {
    *error = "line 1: larger than 2 GiB";
    return false;
  }
  std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) {
    *error = "line 1: the XML parser cannot start";
    return false;
  }
  FirstFault fault;
  xmlSetStructuredErrorFunc(&fault, NoteFault);
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
      context.get(), bytes.data(), int(bytes.size()), "lesson.kvtml", nullptr, kParseOptions));
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!doc || !context->wellFormed) {
    *error = ParseFailure(fault);
    return false;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr || !Named(root, "kvtml")) {
    *error = (root ? Line(root) : std::string("line 1")) + ": the root element is <" +
             (root ? reinterpret_cast<const char*>(root->name) : "") + ">, not <kvtml>";
    return false;
  }
  std::string version;
  if (Attribute(root, "version", &version) && !version.empty() && version[0] != '2') {
    *error = Line(root) + ": KVTML version " + version + "; only version 2 is read";
    return false;
  }
  const xmlNode* identifiers = nullptr;
  const xmlNode* entries = nullptr;
  for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (Named(node, "identifiers") && identifiers == nullptr) identifiers = node;
    if (Named(node, "entries") && entries == nullptr) entries = node;
  }
  if (identifiers != nullptr && !ReadIdentifiers(identifiers, lesson, error)) return false;
  if (lesson->identifiers.empty()) {
    *error = Line(root) + ": no <identifiers> with an <identifier> (is this KVTML 2?)";
    return false;
  }
  if (entries != nullptr && !ReadEntries(entries, lesson, error)) return false;
  return true;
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
