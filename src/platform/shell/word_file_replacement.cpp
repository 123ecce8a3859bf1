/*
 * Holds the program's single replacer pointer, null until one is set; a later set overwrites it.
 */
#include "platform/shell/word_file_replacement.h"

namespace pf {

namespace {
WordFileReplacer g_replacer = nullptr;
}  // namespace

void SetWordFileReplacer(WordFileReplacer replacer) {
  g_replacer = replacer;
}

WordFileReplacer GetWordFileReplacer() {
  return g_replacer;
}

}  // namespace pf
