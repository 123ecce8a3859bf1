// Every control's window is bound to its record: the record travels as the window's
// creation parameter and is kept as its window data, where the procedure finds it.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/window.h"

// On kMsgCreate: keeps the record given to CreateWindow as the window's data.
inline void BindControlRecord(pf::Window* window, intptr_t create_lparam) {
  auto* info = reinterpret_cast<const pf::CreateInfo*>(create_lparam);
  pf::SetWindowData(window, info != nullptr ? info->create_param : nullptr);
}

template <typename Record>
Record* ControlRecordOf(pf::Window* window) {
  return static_cast<Record*>(pf::GetWindowData(window));
}

// One message as a control's handlers see it. A handler that takes the message sets
// `result` (0 unless it says otherwise) and returns true; one that returns false leaves the
// message to the default procedure.
struct ControlMessage {
  pf::Window* window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
  intptr_t result = 0;
};

// The window procedure of every owner-drawn control: binds the record at creation, hands
// every message to the default procedure while no record is bound, gives the rest to the
// control's switch of handlers, and unbinds the record at destruction (after the handlers
// have seen kMsgDestroy), so that a late message finds no record.
template <typename Record, bool (*Handle)(Record*, ControlMessage&)>
intptr_t ControlProcedure(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == pf::kMsgCreate) {
    BindControlRecord(window, lparam);
    return 0;
  }
  Record* record = ControlRecordOf<Record>(window);
  if (record == nullptr) return pf::DefaultWindowProc(window, message, wparam, lparam);
  ControlMessage m{window, message, wparam, lparam};
  const bool handled = Handle(record, m);
  if (message == pf::kMsgDestroy) {
    pf::SetWindowData(window, nullptr);
    return 0;
  }
  return handled ? m.result : pf::DefaultWindowProc(window, message, wparam, lparam);
}
