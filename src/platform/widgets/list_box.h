// The platform's list box, window class "listbox": a column of text items with a vertical
// scroll bar that the stylus can drag and page. A tap selects the item under it and, with
// kListBoxNotify, tells the parent with kMsgCommand (its id, kListBoxSelectionChange). The
// parent is asked for the colours with kMsgListColour before every paint.
#pragma once

#include "platform/gfx/font.h"
#include "platform/ui/window.h"

namespace pf {

constexpr const char* kListBoxClass = "listbox";
constexpr uint32_t kListBoxNotify = 1u << 16;
constexpr uint32_t kListBoxNoIntegralHeight = 1u << 17;
constexpr int kListBoxSelectionChange = 1;
constexpr int kScrollBarWidth = 13;  // the vertical scroll bar of the platform's controls

void RegisterListBoxClass();  // done by the platform at start

int ListBoxAddItem(Window* list, const char16_t* text);  // its index
int ListBoxGetCount(Window* list);
int ListBoxGetSelection(Window* list);              // -1: none
void ListBoxSetSelection(Window* list, int index);  // -1: none; no notification
void ListBoxSetFont(Window* list, Font* font);      // the font stays the caller's
void ListBoxSetRedraw(Window* list, bool redraw);
int ListBoxGetTopIndex(Window* list);
const char16_t* ListBoxGetItem(Window* list, int index);

}  // namespace pf
