#include "word_text.h"

#include "nfc.h"
#include "utf8_text.h"

bool MakeWordText(const std::string& utf8, const char* field, std::u16string* text,
                  std::string* problem) {
  std::string detail;
  std::u16string decoded;
  if (!Utf8ToUtf16Strict(utf8, &decoded, &detail)) {
    *problem = std::string(field) + ": " + detail;
    return false;
  }
  if (decoded.find(u'\0') != std::u16string::npos) {
    *problem = std::string(field) + ": holds a zero character";
    return false;
  }
  if (!NormalizeToNfc(decoded, text)) {
    *problem = std::string(field) + ": cannot be normalised (ICU failed)";
    return false;
  }
  if (text->size() > kMaxTextUnits) {
    *problem = std::string(field) + " is " + std::to_string(text->size()) +
               " UTF-16 units long (at most " + std::to_string(kMaxTextUnits) + ")";
    return false;
  }
  return true;
}
