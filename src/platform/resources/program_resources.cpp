// The program's own resources: lookups by number in the table the program compiled in.
#include "platform/resources/program_resources.h"

namespace pf {

// Keeps a pointer to the program's table and copies none of it, so the table must outlive the
// instance and everything the lookups return out of it.
struct Instance {
  const ProgramResources* resources = nullptr;
};

namespace {

// Resource type names compare without regard to ASCII case, as "TEXT" and "text" name the
// same type.
bool SameTypeName(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    // Only a to z are shifted, by 32, so 'e' (101) becomes 'E' (69); digits and bytes outside
    // ASCII must match exactly.
    char ca = *a >= 'a' && *a <= 'z' ? char(*a - 32) : *a;
    char cb = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
    if (ca != cb) return false;
  }
  // One name has ended here. They match only if both have, so "TEX" does not equal "TEXT".
  return *a == *b;
}

const ProgramResources* ResourcesOf(const Instance* instance) {
  return instance != nullptr ? instance->resources : nullptr;
}

}  // namespace

Instance* CreateInstance(const ProgramResources* resources) {
  Instance* instance = new Instance;
  instance->resources = resources;
  return instance;
}

const ProgramResources* GetInstanceResources(const Instance* instance) {
  return ResourcesOf(instance);
}

int LoadString(const Instance* instance, int id, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  // Emptied before the search, so a caller that ignores a return of 0 still reads a terminated
  // string.
  buffer[0] = u'\0';
  const ProgramResources* resources = ResourcesOf(instance);
  if (resources == nullptr || resources->strings == nullptr) return 0;
  for (int i = 0; i < resources->string_count; ++i) {
    const StringResource& string = resources->strings[i];
    // An entry without text is passed over and the search goes on, so a later entry with the same
    // id can still answer.
    if (string.id != id || string.text == nullptr) continue;
    int length = 0;
    // One unit is kept for the terminator: with capacity 4, "Hello" is cut to "Hel" and 3 is
    // returned.
    while (length < capacity - 1 && string.text[length] != u'\0') {
      buffer[length] = string.text[length];
      ++length;
    }
    buffer[length] = u'\0';
    return length;
  }
  return 0;
}

const AcceleratorTable* LoadAccelerators(const Instance* instance, int id) {
  const ProgramResources* resources = ResourcesOf(instance);
  if (resources == nullptr || resources->accelerators == nullptr) return nullptr;
  for (int i = 0; i < resources->accelerator_count; ++i) {
    // The first entry with the id wins. The result points into the program's table and is not the
    // caller's to free.
    if (resources->accelerators[i].id == id) return &resources->accelerators[i].table;
  }
  return nullptr;
}

const MenuResource* FindMenu(const Instance* instance, int id) {
  const ProgramResources* resources = ResourcesOf(instance);
  if (resources == nullptr || resources->menus == nullptr) return nullptr;
  for (int i = 0; i < resources->menu_count; ++i) {
    if (resources->menus[i].id == id) return &resources->menus[i];
  }
  return nullptr;
}

const MenuBarResource* FindMenuBar(const Instance* instance, int id) {
  const ProgramResources* resources = ResourcesOf(instance);
  if (resources == nullptr || resources->menu_bars == nullptr) return nullptr;
  for (int i = 0; i < resources->menu_bar_count; ++i) {
    if (resources->menu_bars[i].id == id) return &resources->menu_bars[i];
  }
  return nullptr;
}

bool FindDataResource(const Instance* instance, int id, const char* type, const void** data,
                      size_t* size) {
  const ProgramResources* resources = ResourcesOf(instance);
  if (resources == nullptr || resources->data == nullptr) return false;
  for (int i = 0; i < resources->data_count; ++i) {
    const DataResource& resource = resources->data[i];
    // Id and type must both match, so the same id can be used again under another type.
    if (resource.id != id || !SameTypeName(resource.type, type)) continue;
    // Either output may be null when the caller does not need it; on a miss both keep what they
    // held.
    if (data != nullptr) *data = resource.data;
    if (size != nullptr) *size = resource.size;
    return true;
  }
  return false;
}

}  // namespace pf
