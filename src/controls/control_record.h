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
