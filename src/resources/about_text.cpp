/*
 * Holds the About text as one constant array, with its size in bytes for the resource table.
 */
#include "resources/about_text.h"

#include <bit>

// The resource is read as UTF-16LE units straight from memory.
static_assert(std::endian::native == std::endian::little);

// The header's extern declaration gives this external linkage; a const array alone would be
// private to this file.
const char16_t kAboutText[] =
    u"\uFEFF"
    u"Verbarium, Spanish edition, is an audio-based vocabulary trainer for Pocket PC 2003: "
    u"you hear every word spoken as you learn it. Further Word Files can be downloaded and "
    u"added to your library at any time.\n"
    u"\n"
    u"Verbarium is built around a Learning List, a small set of words taken from a large Word "
    u"File. A word moves off the Learning List only after you have given the correct answer "
    u"in each of the exercises. One wrong answer means that all of the exercises must be "
    u"attempted again.";

// The byte-order mark is counted.
const size_t kAboutTextBytes = sizeof(kAboutText) - sizeof(char16_t);
