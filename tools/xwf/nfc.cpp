#include "nfc.h"

#include <unicode/unorm2.h>

bool NormalizeToNfc(std::u16string* out) {
  const std::u16string& text = *out;
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return false;
  // Most texts are already composed: no copy through the normaliser then.
  if (unorm2_isNormalized(nfc, text.data(), int32_t(text.size()), &status) && U_SUCCESS(status)) {
    return true;
  }
  status = U_ZERO_ERROR;
  const int32_t needed =
      unorm2_normalize(nfc, text.data(), int32_t(text.size()), nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
  std::u16string result(size_t(needed), u'\0');
  status = U_ZERO_ERROR;
  unorm2_normalize(nfc, text.data(), int32_t(text.size()), result.data(), needed, &status);
  if (U_FAILURE(status)) return false;
  *out = std::move(result);
  return true;
}
