#include "word_text.h"

#include <utf8proc.h>

#include "nfc.h"
#include "utf8_text.h"

namespace {

// Unicode's White_Space property: the separators, and the controls that space text.
bool IsSpace(char16_t unit) {
  if ((unit >= 0x09 && unit <= 0x0D) || unit == 0x85) return true;
  const utf8proc_category_t category = utf8proc_category(unit);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

bool EndsAWord(char16_t unit) {
  return IsSpace(unit) || unit == u',' || unit == u';' || unit == u':';
}

// Whether a cut before text[at] would split a character: the second half of a surrogate
// pair, or a mark that belongs to the character before it.
bool InsideACharacter(const std::u16string& text, size_t at) {
  const char16_t unit = text[at];
  if (unit >= 0xDC00 && unit <= 0xDFFF) return true;
  const utf8proc_category_t category = utf8proc_category(unit);
  return utf8proc_get_property(unit)->combining_class != 0 || category == UTF8PROC_CATEGORY_MN ||
         category == UTF8PROC_CATEGORY_ME;
}

}  // namespace

bool MakeWordText(const std::string& utf8, const char* field, std::u16string* text,
                  std::string* problem) {
  std::string detail;
  if (!Utf8ToUtf16Strict(utf8, text, &detail)) {
    *problem = std::string(field) + ": " + detail;
    return false;
  }
  if (text->find(u'\0') != std::u16string::npos) {
    *problem = std::string(field) + ": holds a zero character";
    return false;
  }
  if (!NormalizeToNfc(text)) {
    *problem = std::string(field) + ": cannot be normalised (ICU failed)";
    return false;
  }
  return true;
}

bool CutToFit(std::u16string* text) {
  if (text->size() <= kMaxTextUnits) return false;
  // The last white space at which the first kMaxTextUnits units end, or earlier.
  size_t cut = kMaxTextUnits;
  while (cut > 0 && !IsSpace((*text)[cut]))
    --cut;
  if (cut > 0) {
    while (cut > 0 && EndsAWord((*text)[cut - 1]))
      --cut;
  }
  if (cut == 0) {  // one word longer than a slot
    cut = kMaxTextUnits;
    while (cut > 0 && InsideACharacter(*text, cut))
      --cut;
  }
  text->resize(cut);
  return true;
}
