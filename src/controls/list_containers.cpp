/*
 * Implements both lists on shared templates that link, unlink, find by position and free nodes, so
 * the public functions add little more than null checks, allocation and comparison. Nodes are
 * allocated on append and belong to the list until a remove or free function deletes them. The
 * count is the authority: it bounds the walks and tells Link whether there is a tail to join.
 */
#include "controls/list_containers.h"

#include <new>

#include "platform/text.h"

namespace {

// The linking is the same for both lists.
template <typename List, typename Node>
void Link(List* list, Node* node) {
  node->previous = list->count > 0 ? list->tail : nullptr;
  node->next = nullptr;
  if (list->count > 0) {
    list->tail->next = node;
  } else {
    list->head = node;
  }
  list->tail = node;
  ++list->count;
}

// Only detaches the node; the caller deletes it. Taking A out of A, B, C makes B the head with no
// previous node, and the later nodes move down one position.
template <typename List, typename Node>
void Unlink(List* list, Node* node) {
  if (node->previous != nullptr) {
    node->previous->next = node->next;
  } else {
    list->head = node->next;
  }
  if (node->next != nullptr) {
    node->next->previous = node->previous;
  } else {
    list->tail = node->previous;
  }
  --list->count;
  if (list->count == 0) {
    list->head = nullptr;
    list->tail = nullptr;
  }
}

template <typename List>
auto NodeAt(const List* list, int position) -> decltype(list->head) {
  if (list == nullptr || position < 0 || position >= list->count) return nullptr;
  auto node = list->head;
  for (int i = 0; i < position && node != nullptr; ++i)
    node = node->next;
  return node;
}

template <typename List>
void FreeNodes(List* list) {
  auto node = list->head;
  for (int i = 0; i < list->count && node != nullptr; ++i) {
    // Read before the delete, since the node's memory is gone afterwards.
    auto next = node->next;
    delete node;
    node = next;
  }
  list->head = nullptr;
  list->tail = nullptr;
  list->count = 0;
}

}  // namespace

// ---- TextList ----

void TextListInit(TextList* list) {
  // Resets without freeing, so a list that holds nodes goes through TextListFree first.
  if (list == nullptr) return;
  *list = TextList{};
}

void TextListAppend(TextList* list, const char16_t* text) {
  if (list == nullptr) return;
  auto* node = new (std::nothrow) TextListNode;
  if (node == nullptr) return;
  // A null text still takes a slot, as an empty one, which keeps pairs addressed by position, such
  // as 2r and 2r + 1, in step.
  pf::TextCopy(node->text, kTextSlotUnits, text != nullptr ? text : u"");
  Link(list, node);
}

// The result points into the node itself, so it is valid only until that node is removed or the
// list freed.
char16_t* TextListAt(const TextList* list, int position) {
  TextListNode* node = NodeAt(list, position);
  return node != nullptr ? node->text : nullptr;
}

TextListNode* TextListFind(const TextList* list, const char16_t* text, int* position) {
  if (position != nullptr) *position = -1;
  if (list == nullptr || text == nullptr) return nullptr;
  TextListNode* node = list->head;
  for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
    if (pf::TextCompare(node->text, text) == 0) {
      if (position != nullptr) *position = i;
      return node;
    }
  }
  return nullptr;
}

int TextListRemoveAt(TextList* list, int position) {
  TextListNode* node = NodeAt(list, position);
  if (node == nullptr) return -1;
  Unlink(list, node);
  delete node;
  return position;
}

int TextListRemove(TextList* list, const char16_t* text) {
  int position = -1;
  TextListNode* node = TextListFind(list, text, &position);
  if (node == nullptr) return -1;
  Unlink(list, node);
  delete node;
  return position;
}

void TextListFree(TextList* list) {
  if (list == nullptr) return;
  FreeNodes(list);
}

// ---- ValueList ----

void ValueListInit(ValueList* list) {
  if (list == nullptr) return;
  *list = ValueList{};
}

int ValueListAppend(ValueList* list, int32_t value) {
  if (list == nullptr) return -1;
  auto* node = new (std::nothrow) ValueListNode;
  if (node == nullptr) return -1;
  node->value = value;
  // Taken before Link raises the count: with three values stored, the new one gets position 3.
  int position = list->count;
  Link(list, node);
  return position;
}

// A stored 0 looks the same as a missing position; compare the position with the count to tell
// them apart.
int32_t ValueListAt(const ValueList* list, int position) {
  ValueListNode* node = NodeAt(list, position);
  return node != nullptr ? node->value : 0;
}

ValueListNode* ValueListFind(const ValueList* list, int32_t value) {
  if (list == nullptr) return nullptr;
  ValueListNode* node = list->head;
  for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
    if (node->value == value) return node;
  }
  return nullptr;
}

void ValueListRemove(ValueList* list, int32_t value) {
  ValueListNode* node = ValueListFind(list, value);
  if (node == nullptr) return;
  Unlink(list, node);
  delete node;
}

// Takes a position where ValueListRemove takes a value: on the list 5, 7 an argument of 1 removes
// the 7 here and nothing there.
void ValueListRemoveAt(ValueList* list, int position) {
  ValueListNode* node = NodeAt(list, position);
  if (node == nullptr) return;
  Unlink(list, node);
  delete node;
}

void ValueListFree(ValueList* list) {
  if (list == nullptr) return;
  FreeNodes(list);
}
