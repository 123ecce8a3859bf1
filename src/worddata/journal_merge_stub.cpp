// STUB, to be dropped when the answer journal (journal.cpp, its own branch) is merged: the
// restore already calls MergeJournalFrom; until the journal exists there is nothing to
// merge into, and a backup's journal files are left where the restore unpacked them.
#include "worddata/journal.h"

int MergeJournalFrom(const char16_t* /*device_folder*/) {
  return 0;
}
