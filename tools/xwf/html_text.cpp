/*
 * Turns an HTML fragment into one line of plain text. HtmlToText lets libxml2 build a tree,
 * CollectText gathers its text with spaces around line-breaking elements, and TidyText then
 * removes the surplus spaces, so the earlier steps may add them freely. Input without markup, or
 * that cannot be parsed, goes to TidyText directly.
 */
#include "html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>

namespace {

// Broken markup is expected, so the parser prints nothing about it; it also loads nothing from the
// network.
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

// Walks siblings in the loop and children by recursion, which keeps document order. The content of
// script and style is dropped, as are comments and other node types.
void CollectText(const xmlNode* node, std::string* out) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) *out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ELEMENT_NODE) {
      const char* name = reinterpret_cast<const char*>(node->name);
      if (std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0) continue;
      const bool breaks = BreaksLine(name);
      // Keeps words apart that only the layout separated: "a<br>b" gives "a  b" here and "a b"
      // after TidyText.
      if (breaks) *out += ' ';
      CollectText(node->children, out);
      if (breaks) *out += ' ';
    }
  }
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string TidyText(const std::string& text) {
  std::string out;
  // A space is written only when another character follows, which drops spaces at both ends: "  a
  // \n b " gives "a b".
  bool pending_space = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsSpace(text[i])) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += text[i];
  }
  return out;
}

std::string HtmlToText(const std::string& html) {
  if (html.find_first_of("<&") == std::string::npos) return TidyText(html);
  // htmlReadMemory takes the size as an int, so a larger text is not parsed.
  if (html.size() > size_t(INT_MAX)) return TidyText(html);
  htmlDocPtr doc = htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8", kParseOptions);
  if (doc == nullptr) return TidyText(html);
  std::string text;
  CollectText(doc->children, &text);
  xmlFreeDoc(doc);
  // A no-break space is spacing the editor put in, not part of the word.
  std::string spaced;
  spaced.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The two bytes are U+00A0 in UTF-8, the encoding libxml2 keeps its text in. This has to come
    // before TidyText, which knows only ASCII white space.
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      spaced += ' ';
      ++i;
    } else {
      spaced += text[i];
    }
  }
  return TidyText(spaced);
}
