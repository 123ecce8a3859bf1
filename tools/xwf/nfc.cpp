/*
 * Composes UTF-16 text by way of UTF-8, the form utf8proc works on, and converts the result back.
 * Lone surrogates are refused before the first conversion, and *text is replaced only at the very
 * end, so a false return leaves it as it was.
 */
#include "nfc.h"

#include <utf8proc.h>

#include <cstdlib>

#include "platform/text.h"
#include "utf8_text.h"

bool NormalizeToNfc(std::u16string* text) {
  // Most texts are plain ASCII, which is composed already: no copy through the normaliser.
  bool ascii = true;
  for (char16_t unit : *text)
    ascii = ascii && unit < 0x80;
  if (ascii) return true;
  for (size_t i = 0; i < text->size(); ++i) {  // a lone surrogate has no UTF-8 form
    const char16_t unit = (*text)[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text->size() && (*text)[i + 1] >= 0xDC00 &&
        (*text)[i + 1] <= 0xDFFF) {
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return false;
    }
  }
  const std::string utf8 = pf::Utf16ToUtf8(text->data(), text->size());
  utf8proc_uint8_t* composed = nullptr;
  // utf8proc allocates the result with malloc, hence the free below. The length is passed and
  // returned explicitly, so no terminating zero is needed.
  const utf8proc_ssize_t size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                             utf8proc_ssize_t(utf8.size()), &composed,
                                             utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (size < 0) return false;
  const std::string result(reinterpret_cast<const char*>(composed), size_t(size));
  std::free(composed);
  std::u16string normalised;
  std::string problem;
  if (!Utf8ToUtf16Strict(result, &normalised, &problem)) return false;
  *text = std::move(normalised);
  return true;
}
