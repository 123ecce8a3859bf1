// The program's own resources, compiled into it: string table, menus, menu bars,
// accelerator tables and raw data resources (such as the About text). The program fills a
// ProgramResources table; the launcher hands it to the platform as the program instance.
#pragma once

#include <cstddef>

#include "platform/ui/input.h"

namespace pf {

struct StringResource {
  int id;
  const char16_t* text;
};

struct MenuItemResource {
  const char16_t* text;  // null: a separator
  int command;
};
struct PopupMenuResource {
  const MenuItemResource* items;
  int count;
};
struct MenuResource {
  int id;
  const PopupMenuResource* popups;
  int count;
};

struct MenuBarButtonResource {
  int string_id;    // the button's label
  int command;      // the button's own command
  int popup_index;  // the popup of the menu that it opens
};
struct MenuBarResource {
  int id;
  int menu_id;  // the menu whose popups the buttons open
  const MenuBarButtonResource* buttons;
  int count;
};

struct AcceleratorResource {
  int id;
  AcceleratorTable table;
};

struct DataResource {
  int id;
  const char* type;  // "TEXT", ...
  const void* data;
  size_t size;
};

struct ProgramResources {
  const StringResource* strings;
  int string_count;
  const MenuResource* menus;
  int menu_count;
  const MenuBarResource* menu_bars;
  int menu_bar_count;
  const AcceleratorResource* accelerators;
  int accelerator_count;
  const DataResource* data;
  int data_count;
  // The desktop window: its title (a string of the table) and its icon, a picture of a
  // resource library in the program's folder. 0 or null: none.
  int window_title_string = 0;
  const char16_t* icon_library = nullptr;
  int icon_picture = 0;
  // The menu command that opens a file through the open-file dialog: a file brought in from
  // outside (platform/shell/file_arrivals.h) is chosen there for the program. 0: none.
  int open_file_command = 0;
  // The command that lists the file chosen in advance without opening it: files that
  // follow in the background (BringIn::kList). 0: none (such files are opened too).
  int list_file_command = 0;
};

struct Instance;  // the running program's handle

Instance* CreateInstance(const ProgramResources* resources);  // by the launcher
const ProgramResources* GetInstanceResources(const Instance* instance);

// Copies string id into buffer; returns its length, 0 when missing.
int LoadString(const Instance* instance, int id, char16_t* buffer, int capacity);
const AcceleratorTable* LoadAccelerators(const Instance* instance, int id);  // null: none
const MenuResource* FindMenu(const Instance* instance, int id);
const MenuBarResource* FindMenuBar(const Instance* instance, int id);
// The bytes of a data resource; false when missing.
bool FindDataResource(const Instance* instance, int id, const char* type, const void** data,
                      size_t* size);

}  // namespace pf
