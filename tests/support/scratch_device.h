// A device root for a whole process (benchmarks, fuzz targets): a fresh host folder made
// the device root and removed again at exit, debug output kept off stderr, ProgramFolder
// set, and the folders the program expects made: "\Program Files\Verbarium\data" and
// "\My Documents\VRBS".
#pragma once

#include <string>

enum class ScratchPlace {
  kDisk,    // in the build folder: saves really reach the disk (what a benchmark of saving wants)
  kMemory,  // under /dev/shm where the host has it: score saves sync at every change
};

// The host folder of the device root. Aborts when no folder can be made.
std::string SetUpScratchDevice(ScratchPlace place);
