// The web backend: the screen in the page's canvas, pointer events (touch, pen, mouse) as
// the stylus, the page's keys as the desktop's, Web Audio as the sound device, the device
// folder in the browser's storage. The program runs on the page's one thread; its waits
// give the thread back to the browser (ASYNCIFY), so timers fire and the page never
// freezes. Every save reaches the browser's storage before the next input is taken.
//
// A scripted run (the page asked for one) keeps the headless backend's virtual clock and
// feeds the script's steps at the program's idle points, so that its screenshots are the
// headless desktop run's, pixel for pixel; the canvas shows it all the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless/steps.h"

namespace pf::web {

// The page's own backend (real clock, the page's input).
std::unique_ptr<Backend> CreateWebBackend();
// A scripted run's backend: the steps are fed at idle points on the virtual clock.
std::unique_ptr<Backend> CreateScriptedWebBackend(std::vector<headless::Step> steps);

// What the page's bar asks of the program (files.js): taken with the input, on the
// program's own turn, never from inside a callback of the page (the program's stack may be
// set aside in a wait then, and a call into it would write over it).
enum class PageRequest : int32_t {
  kBringInFiles = 1,  // argument: the folder the page wrote the files into (vb_bring_in_files)
  kBackUp = 2,        // argument: "words" with the Word Files, "data" without
  kCheckBackup = 3,   // argument: the zip file to check as its restore will
  kListInFiles = 4,   // as kBringInFiles, but the files are only listed (BringIn::kList)
};
// The launcher's answer to a backup or a check (kBringInFiles and kListInFiles are the backend's
// own): the result code and the line that tells it, handed to the page.
using PageRequestHandler = int (*)(PageRequest request, const std::string& argument,
                                   std::string* told);
void SetPageRequestHandler(PageRequestHandler handler);

// Called by the platform's files after every change: the next input waits for the storage.
void NoteStorageChanged();
// Writes what changed to the browser's storage now and waits until it is there.
void FlushStorage();

}  // namespace pf::web
