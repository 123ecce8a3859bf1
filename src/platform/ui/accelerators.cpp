// Accelerators and the warning beep.
#include "platform/audio/sound_library.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// Lets a table entry written as 'a' match the key code 'A'.
int NormalizedKey(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

bool TranslateAccelerator(Window* window, const AcceleratorTable* table, const Message* message) {
  if (table == nullptr || table->entries == nullptr || message == nullptr ||
      message->message != kMsgKeyDown || !IsLive(window)) {
    return false;
  }
  // Control and Shift count as held if either the message or the current key state says so.
  uint8_t modifiers = uint8_t(message->lparam & (kModControl | kModShift));
  if (IsKeyDown(kKeyControl)) modifiers |= kModControl;
  if (IsKeyDown(kKeyShift)) modifiers |= kModShift;
  int key = NormalizedKey(int(message->wparam));
  for (int i = 0; i < table->count; ++i) {
    const Accelerator& entry = table->entries[i];
    // Modifiers must match exactly: Ctrl+Shift+S does not trigger an entry for Ctrl+S. The first
    // matching entry wins.
    if (NormalizedKey(entry.virtual_key) != key || entry.modifiers != modifiers) continue;
    SendMessage(window, kMsgCommand, MakeCommandParam(entry.command, 1), 0);
    return true;
  }
  return false;
}

void MessageBeep() {
  PlaySystemBeep();
}

}  // namespace pf
