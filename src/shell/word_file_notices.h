// A Word File that cannot be read whole (cut short, damaged) is named in a notice of the
// platform's own when it is opened, besides the debug line: once for each state of the
// file, which is read through once too, so that the reopening after every retired word
// costs nothing more. A file that
// opens keeps its readable words usable, as the reader shows them.
#pragma once

// opened: whether OpenWordFile took the file (else GetWordFileFault says why).
void TellOfDamage(const char16_t* path, bool opened);
