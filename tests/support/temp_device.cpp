/*
 * Applies platform settings for one test's lifetime and reads back its log.
 */
#include "support/temp_device.h"

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"

TempDevice::TempDevice() {
  pf::SetDeviceRoot(folder_.path());
  pf::SetDebugEcho(false);
}

TempDevice::~TempDevice() {
  // A fault hook left by the test would otherwise stay set after it.
  pf::SetWriteFaultHook(nullptr);
  pf::SetDebugEcho(true);
}

std::string TempDevice::DebugLog() const {
  return ReadHostFile(folder_.path() + "/debug.log");
}

std::u16string U16(const std::string& utf8) {
  return pf::Utf8ToUtf16(utf8);
}
