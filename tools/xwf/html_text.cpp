/*
 * Turns a field's HTML, or text that is plain already, into one line of words with single spaces
 * between them. Markup goes through libxml2 into a tree, whose text nodes are gathered with a
 * space around each line-breaking element; the surplus spaces this leaves are removed by the same
 * tidying pass that plain text gets. White space is recognised in one place, byte by byte in
 * UTF-8, so blank tests and tidying agree on what it is.
 */
#include "html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kParseOptions =
    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD;

// Elements that end a line where they start or stop.
bool BreaksLine(const char* name) {
  static constexpr const char* kNames[] = {"br", "div", "p",  "li", "tr", "td", "th", "hr",
                                           "ul", "ol",  "h1", "h2", "h3", "h4", "h5", "h6"};
  for (const char* n : kNames) {
    if (std::strcmp(name, n) == 0) return true;
  }
  return false;
}

// Siblings are walked by the loop and children by recursion. "a<div>b</div>c" gives "a b c";
// without the added spaces the words would run together.
void CollectText(const xmlNode* node, std::string* out) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) *out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE) {
      const char* name = reinterpret_cast<const char*>(node->name);
      // The parser keeps script and style bodies as child nodes, so passing over the element is
      // what keeps code out of the text.
      if (std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0) continue;
      const bool breaks = BreaksLine(name);
      if (breaks) *out += ' ';
      CollectText(node->children, out);
      if (breaks) *out += ' ';
    }
  }
}

// The length of the white space character at text[i] (Unicode's White_Space: ASCII's,
// the no-break spaces, the typographic spaces, the line and paragraph separators), or 0.
size_t SpaceAt(const std::string& text, size_t i) {
  // Past the end this gives 0, so looking ahead never reads outside the string.
  const auto byte = [&](size_t k) { return i + k < text.size() ? uint8_t(text[i + k]) : 0; };
  const uint8_t first = byte(0);
  if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
  if (first == 0xC2) return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
  if (first == 0xE1) return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
  if (first == 0xE2 && byte(1) == 0x80) {
    const uint8_t third = byte(2);
    return third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
  }
  if (first == 0xE2) return byte(1) == 0x81 && byte(2) == 0x9F ? 3 : 0;
  if (first == 0xE3) return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
  return 0;
}

// Whether the text is tidy already: no white space at its ends, none but single spaces
// inside.
bool IsTidy(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (c == ' ') {
      if (i == 0 || i + 1 == text.size() || text[i - 1] == ' ') return false;
    } else if ((c >= '\t' && c <= '\r') || ((c == 0xC2 || c >= 0xE1) && SpaceAt(text, i) != 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsBlankText(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const size_t space = SpaceAt(text, i);
    if (space == 0) return false;
    i += space;
  }
  return true;
}

std::string TidyText(const std::string& text) {
  if (IsTidy(text)) return text;
  std::string out;
  out.reserve(text.size());
  bool pending_space = false;
  for (size_t i = 0; i < text.size();) {
    const size_t space = SpaceAt(text, i);
    if (space != 0) {
      // A space is only noted here and written before the next character. Leading space is dropped
      // because out is still empty, trailing space because nothing follows: " a \t b " becomes "a
      // b".
      pending_space = !out.empty();
      i += space;
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += text[i++];
  }
  return out;
}

std::string HtmlToText(const std::string& html) {
  if (html.find_first_of("<&") == std::string::npos) return TidyText(html);
  // htmlReadMemory takes its length as an int; longer input is tidied with its markup left in, as
  // is input that gives no document.
  if (html.size() > size_t(INT_MAX)) return TidyText(html);
  htmlDocPtr doc = htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8", kParseOptions);
  if (doc == nullptr) return TidyText(html);
  std::string text;
  CollectText(doc->children, &text);
  xmlFreeDoc(doc);
  // Tidying must come after parsing, since a decoded &nbsp; is a no-break space only then.
  return TidyText(text);
}
