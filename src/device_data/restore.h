// Restoring a backup of the learner's data (a zip file, backup.h). Everything is checked
// before anything is written: the zip's own checksums, each entry's name and its size
// against its kind's bound (and the whole), and each file as the program's own readers
// read it (the index, the options, the score files, every record of the Word Files). Then
// all of its files go into the device, or none, and the answer journal of the backup is
// merged into the device's (MergeJournalFrom) rather than put over it.
#pragma once

#include <string>

// 0, or -1. Without `write` only the checks run. *told: what was (or would be) put back,
// "Restored 12 files: the index, the options, 3 score files, 7 Word Files.", or why the
// backup was refused ("... is not a Verbarium backup: ..."), nothing changed.
int RestoreBackup(const std::string& zip_host_path, bool write, std::string* told);

// A restore ended half way (the process killed while its files went into place): its
// remaining files, checked already, go in now, and its folder goes. Before the program
// starts, by the one running copy. The number of files it put in.
int FinishInterruptedRestore();
