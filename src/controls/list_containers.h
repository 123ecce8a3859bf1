// Two small doubly linked lists addressed by position, walked from the head: TextList keeps
// texts in fixed slots of 256 UTF-16 units (at most 255 characters and a terminator),
// ValueList keeps 32-bit values. They hold tens of entries, not thousands.
#pragma once

#include <cstdint>

constexpr int kTextSlotUnits = 256;

struct TextListNode {
  TextListNode* previous = nullptr;
  char16_t text[kTextSlotUnits] = {};
  TextListNode* next = nullptr;
};

// head and tail are meaningful only while count > 0.
struct TextList {
  TextListNode* head = nullptr;
  TextListNode* tail = nullptr;
  int count = 0;
};

void TextListInit(TextList* list);
// Appends a copy of the text, cut to 255 characters.
void TextListAppend(TextList* list, const char16_t* text);
// The text at the position; null when the position is not below the count.
char16_t* TextListAt(const TextList* list, int position);
// The first node whose text equals the given one (case matters) and its position in
// *position; null and -1 when there is none.
TextListNode* TextListFind(const TextList* list, const char16_t* text, int* position);
// Removes the node at the position and returns the position; -1 when there is no such node.
int TextListRemoveAt(TextList* list, int position);
// Removes the first node equal to the text and returns its position; -1 when there is none.
int TextListRemove(TextList* list, const char16_t* text);
// Frees every node and leaves the list empty.
void TextListFree(TextList* list);

struct ValueListNode {
  ValueListNode* previous = nullptr;
  int32_t value = 0;
  ValueListNode* next = nullptr;
};

struct ValueList {
  ValueListNode* head = nullptr;
  ValueListNode* tail = nullptr;
  int count = 0;
};

void ValueListInit(ValueList* list);
// Appends the value and returns its position (the count before); -1 when out of memory.
int ValueListAppend(ValueList* list, int32_t value);
// The value at the position; 0 when the position is not below the count.
int32_t ValueListAt(const ValueList* list, int position);
// The first node holding the value, or null.
ValueListNode* ValueListFind(const ValueList* list, int32_t value);
// Removes the first node holding the value; nothing when there is none.
void ValueListRemove(ValueList* list, int32_t value);
// Removes the node at the position; nothing when there is no such node.
void ValueListRemoveAt(ValueList* list, int position);
// Frees every node; count 0.
void ValueListFree(ValueList* list);
