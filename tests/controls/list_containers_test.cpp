// TextList and ValueList: positions, the 255-character cut, finding and removing at both
// ends with the links kept consistent, and positions beyond the end.
#include "controls/list_containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the list both ways and checks that the links agree with the count.
std::vector<std::u16string> Texts(const TextList& list) {
  // With a count of 0 the walk starts from null and neither head nor tail is read, so this helper
  // says nothing about the pointers an emptied list keeps.
  std::vector<std::u16string> forward;
  const TextListNode* node = list.count > 0 ? list.head : nullptr;
  const TextListNode* last = nullptr;
  // The count bounds the loop, not the null at the end, so a chain that loops back on itself still
  // ends the walk.
  for (int i = 0; i < list.count; ++i) {
    EXPECT_NE(node, nullptr);
    // EXPECT_NE records a failure and carries on, so a chain shorter than the count has to leave
    // the loop here before node is dereferenced.
    if (node == nullptr) break;
    EXPECT_EQ(node->previous, last);
    forward.push_back(node->text);
    last = node;
    node = node->next;
  }
  // After count steps the next pointer must be null. A node left linked beyond the count shows up
  // here.
  EXPECT_EQ(node, nullptr);
  if (list.count > 0) {
    EXPECT_EQ(list.tail, last);
    EXPECT_EQ(list.tail->next, nullptr);
    EXPECT_EQ(list.head->previous, nullptr);
  }
  return forward;
}

// Returns the values in order and checks the back links on the way. The loop also stops at a null
// node, and the size comparison after it then reports the chain that was too short.
std::vector<int> Values(const ValueList& list) {
  std::vector<int> forward;
  const ValueListNode* node = list.count > 0 ? list.head : nullptr;
  const ValueListNode* last = nullptr;
  for (int i = 0; i < list.count && node != nullptr; ++i) {
    EXPECT_EQ(node->previous, last);
    forward.push_back(node->value);
    last = node;
    node = node->next;
  }
  EXPECT_EQ(int(forward.size()), list.count);
  if (list.count > 0) {
    EXPECT_EQ(list.tail, last);
  }
  return forward;
}

using Texts_t = std::vector<std::u16string>;

TEST(TextList, AppendsAndAddressesByPositionCuttingAt255Characters) {
  TextList list;
  TextListInit(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(TextListAt(&list, 0), nullptr);
  // 300 characters go in and 255 are expected back, so the cut drops the last 45 and leaves the
  // list otherwise unaffected.
  std::u16string long_text(300, u'x');
  TextListAppend(&list, u"uno");
  TextListAppend(&list, long_text.c_str());
  // An empty text is an entry like the others: the count becomes 3 and position 2 gives u"", while
  // null is kept for positions outside 0 to 2.
  TextListAppend(&list, u"");
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(std::u16string(TextListAt(&list, 0)), u"uno");
  EXPECT_EQ(std::u16string(TextListAt(&list, 1)), std::u16string(255, u'x'));
  EXPECT_EQ(std::u16string(TextListAt(&list, 2)), u"");
  EXPECT_EQ(TextListAt(&list, 3), nullptr);
  EXPECT_EQ(TextListAt(&list, -1), nullptr);
  // Called for its link checks alone; the returned texts are not needed.
  Texts(list);
  TextListFree(&list);
  EXPECT_EQ(list.count, 0);
}

TEST(TextList, FindIsCaseSensitiveAndFindsTheFirstOfEqualTexts) {
  TextList list;
  TextListInit(&list);
  for (const char16_t* text : {u"perro", u"Gato", u"gato", u"gato"})
    TextListAppend(&list, text);
  struct Case {
    const char16_t* text;
    int position;
  };
  // The list holds u"gato" at 2 and 3, and 2 is expected. u"gat" shows that a matching beginning
  // is not enough.
  for (const Case& c : {Case{u"gato", 2}, Case{u"Gato", 1}, Case{u"perro", 0}, Case{u"PERRO", -1},
                        Case{u"gat", -1}, Case{u"", -1}}) {
    // 99 is no possible answer here, so a find that fails must itself write -1 over it for the
    // comparison to hold.
    int position = 99;
    TextListNode* node = TextListFind(&list, c.text, &position);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(node == nullptr, c.position == -1);
    if (node != nullptr) {
      EXPECT_EQ(node->text, TextListAt(&list, c.position));
    }
  }
  TextListFree(&list);
}

TEST(TextList, RemovalAtEitherEndOrInTheMiddleKeepsTheLinks) {
  struct Case {
    const char* what;
    // Chooses which of the two following inputs counts: text when true, position when false. The
    // other one is ignored.
    bool by_text;
    int position;
    const char16_t* text;
    // Both ways of removing return the position the node had, or -1 when nothing was removed.
    // Removing u"c" from a, b, c, d gives 2.
    int result;
    Texts_t after;
  };
  const Case cases[] = {
      {"head", false, 0, nullptr, 0, {u"b", u"c", u"d"}},
      {"tail", false, 3, nullptr, 3, {u"a", u"b", u"c"}},
      {"middle", false, 1, nullptr, 1, {u"a", u"c", u"d"}},
      {"beyond the end", false, 4, nullptr, -1, {u"a", u"b", u"c", u"d"}},
      {"negative", false, -1, nullptr, -1, {u"a", u"b", u"c", u"d"}},
      {"by text", true, 0, u"c", 2, {u"a", u"b", u"d"}},
      {"by text, first of two", true, 0, u"b", 1, {u"a", u"c", u"d"}},
      {"by text, none", true, 0, u"z", -1, {u"a", u"b", u"c", u"d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextList list;
    TextListInit(&list);
    // Each case gets a new list with positions 0 to 3, so position 4 is the first one beyond the
    // end.
    for (const char16_t* text : {u"a", u"b", u"c", u"d"})
      TextListAppend(&list, text);
    int result = c.by_text ? TextListRemove(&list, c.text) : TextListRemoveAt(&list, c.position);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Texts(list), c.after);
    EXPECT_EQ(list.count, int(c.after.size()));
    TextListFree(&list);
  }
}

TEST(TextList, RemovingTheOnlyNodeLeavesAnEmptyListThatStartsAFreshHead) {
  TextList list;
  TextListInit(&list);
  EXPECT_EQ(TextListRemove(&list, u"nada"), -1);  // empty
  TextListAppend(&list, u"solo");
  // The only node is head and tail at once, so its removal has no neighbour to link to.
  EXPECT_EQ(TextListRemoveAt(&list, 0), 0);
  EXPECT_EQ(list.count, 0);
  // The first append after emptying must make its node both head and tail. A leftover link to the
  // removed node would fail the checks in Texts.
  TextListAppend(&list, u"nuevo");
  TextListAppend(&list, u"otro");
  EXPECT_EQ(Texts(list), (Texts_t{u"nuevo", u"otro"}));
  TextListFree(&list);
  TextListFree(&list);  // freeing again is harmless
  EXPECT_EQ(list.count, 0);
}

TEST(ValueList, AppendFindAndRemoveByValueOrPosition) {
  ValueList list;
  ValueListInit(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.head, nullptr);
  // Append returns the position of the new entry, which equals the count before the call.
  EXPECT_EQ(ValueListAppend(&list, 7), 0);
  EXPECT_EQ(ValueListAppend(&list, -3), 1);
  EXPECT_EQ(ValueListAppend(&list, 7), 2);
  EXPECT_EQ(ValueListAppend(&list, 0x7FFFFFFF), 3);
  EXPECT_EQ(Values(list), (std::vector<int>{7, -3, 7, 0x7FFFFFFF}));
  EXPECT_EQ(ValueListAt(&list, 1), -3);
  // 0 can also be a stored value, so a caller can't tell the end of the list from the result alone
  // and has to compare with count.
  EXPECT_EQ(ValueListAt(&list, 4), 0);  // beyond the end
  EXPECT_EQ(ValueListFind(&list, 7), list.head);
  EXPECT_EQ(ValueListFind(&list, 5), nullptr);

  ValueListRemove(&list, 7);  // the first of two
  EXPECT_EQ(Values(list), (std::vector<int>{-3, 7, 0x7FFFFFFF}));
  ValueListRemove(&list, 5);  // none
  EXPECT_EQ(list.count, 3);
  // After the first 7 is gone the list is -3, 7, 0x7FFFFFFF, so position 2 is the tail and 7 has
  // to become the new one.
  ValueListRemoveAt(&list, 2);  // tail
  EXPECT_EQ(Values(list), (std::vector<int>{-3, 7}));
  ValueListRemoveAt(&list, 9);
  EXPECT_EQ(list.count, 2);
  // Takes -3 from the head. The 7 that remains is then the only node, and the next call empties
  // the list.
  ValueListRemoveAt(&list, 0);
  ValueListRemove(&list, 7);
  EXPECT_EQ(list.count, 0);
  ValueListRemove(&list, 7);  // empty
  // Positions start again at 0 once the list has been emptied by removals.
  EXPECT_EQ(ValueListAppend(&list, 4), 0);
  EXPECT_EQ(Values(list), (std::vector<int>{4}));
  ValueListFree(&list);
  EXPECT_EQ(list.count, 0);
}

}  // namespace
