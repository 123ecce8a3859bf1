// The on-screen keyboard under the headless stylus: what each sequence of taps delivers
// (Shift, the dead keys and the acute accent on every vowel), taps at every key's corners
// and just outside them, the click on every tap, the pressed key from stylus down to up,
// the pending Shift and accent drawn in red, and characters from the desktop's keyboard.
#include "exercises/typing/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "platform/backend/headless/driver.h"
#include "support/screen_kit.h"

namespace controls_test {
namespace {

// RecordCode gets nothing but the code, so the codes land in one global list that any keyboard
// created with it adds to. The list outlives a test, so whoever compares it must first clear it:
// the fixture does so in SetUp, and tests that run several cases do so after each one.
std::vector<int> g_codes;  // everything the callback received
void RecordCode(int code) {
  g_codes.push_back(code);
}

// The codes received, without the touch notices.
std::vector<int> Characters() {
  // A tap adds KeyboardTouched notices around what its key gives: tapping Q leaves 'q' and two
  // notices in g_codes. Dropping the notices lets a test state just the characters, and an empty
  // result means that no key delivered one.
  std::vector<int> characters;
  for (int code : g_codes) {
    if (code != KeyboardTouched) characters.push_back(code);
  }
  return characters;
}

// Key positions by what a test calls them.
constexpr int kQ = 0, kE = 2, kU = 6, kI = 7, kO = 8, kA = 11, kNTilde = 20, kX = 23;
// The four dead keys must stay consecutive: the corner test recognises them by the range from
// kGrave to kDiaeresis.
constexpr int kGrave = 29, kAcute = 30, kCircumflex = 31, kDiaeresis = 32;
constexpr int kShift = 33, kApostrophe = 35, kSpace = 36, kBackspace = 41, kEnter = 42;

class KeyboardTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The base comes first because the lines below use its image library and parent window.
    ControlsTest::SetUp();
    RegisterKeyboardClass(image_library);
    // Cleared before creation to drop what an earlier test left, and again at the end because
    // creating a keyboard itself reports KeyboardTouched. With the sounds cleared too, a test can
    // compare whole lists from its first tap on.
    g_codes.clear();
    ASSERT_EQ(CreateKeyboard(&keyboard, parent, RecordCode), &keyboard);
    Settle();
    window = kit.Find(kKeyboardClass);
    ASSERT_NE(window, nullptr);
    g_codes.clear();
    pf::ClearPlayedSounds();
  }
  void TearDown() override {
    // The reverse of SetUp: the keyboard goes while the base's parent window is still there.
    DestroyKeyboard(&keyboard);
    ControlsTest::TearDown();
  }

  void TapAt(int x, int y) { kit.Tap(window, pf::Point{x, y}); }
  // The middle of a key, as the keyboard placed it.
  void TapKey(int position) {
    // Taps follow the keyboard's own layout. E, at 42 to 60 across and 1 to 19 down, is tapped at
    // (51, 10). The position must have a key, since one without has an empty rectangle and no
    // middle to hit.
    const pf::Rect& r = keyboard.key_rectangles[position];
    TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void TapKeys(const std::vector<int>& positions) {
    for (int position : positions)
      TapKey(position);
  }
  void TypeOnDesktop(char16_t unit) {
    // Sends the character alone, with no key going down or up around it. The test of a key that
    // comes up by itself depends on that.
    pf::InputEvent event;
    event.kind = pf::InputEvent::kChar;
    event.key = unit;
    pf::headless::InjectInput(event);
    Settle();
  }
  void DesktopKey(pf::InputEvent::Kind kind, int virtual_key) {
    // Sends one half of a key stroke and no character, so a test can look at the keyboard while
    // the desktop key is still held.
    pf::InputEvent event;
    event.kind = kind;
    event.key = virtual_key;
    pf::headless::InjectInput(event);
    Settle();
  }
  // The key's pixels as shown now.
  std::vector<pf::Color> KeyPixels(int position) {
    // The pixels run row by row with the right and bottom edges left out, so two snapshots of the
    // same key can be compared as whole vectors. Any changed pixel makes them differ.
    std::vector<pf::Color> pixels;
    const pf::Rect& r = keyboard.key_rectangles[position];
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x)
        pixels.push_back(PixelOf(window, x, y));
    }
    return pixels;
  }
  int RedPixels(int position) {
    int red = 0;
    for (pf::Color c : KeyPixels(position)) {
      // Red must be strong and both other channels weak. (192, 0, 0) counts, while white and light
      // grey have as much red but fail on green and blue.
      if (pf::RedOf(c) > 150 && pf::GreenOf(c) < 110 && pf::BlueOf(c) < 110) ++red;
    }
    return red;
  }

  // The live record behind the window. Tests read its shift, PendingAccent, current_table and
  // key_rectangles directly instead of deducing them from the screen.
  OnScreenKeyboard keyboard;
  pf::Window* window = nullptr;
  screen_kit::ScreenKit kit;
};

TEST_F(KeyboardTest, CreationPlacesTheKeyboardAndSaysItWasTouched) {
  OnScreenKeyboard second;
  // The fixture's own keyboard exists as well and reports to the same list. Clearing here makes
  // the single notice expected below the second keyboard's.
  g_codes.clear();
  CreateKeyboard(&second, parent, RecordCode);
  Settle();
  EXPECT_EQ(g_codes, std::vector<int>{KeyboardTouched});
  const pf::Rect placed = pf::GetWindowRect(second.window);
  // Comparing the four edges as one vector makes a failure print all of them together.
  EXPECT_EQ((std::vector<int>{placed.left, placed.top, placed.right, placed.bottom}),
            (std::vector<int>{4, 4, 4 + 213, 4 + 77}));
  EXPECT_STREQ(pf::GetWindowClassName(second.window), "NKB");
  EXPECT_EQ(second.shift, 0);
  EXPECT_EQ(second.PendingAccent, 0);
  EXPECT_EQ(second.current_table, LowerKeyTable);
  DestroyKeyboard(&second);
  EXPECT_FALSE(pf::IsWindow(second.window));
}

// One row of the table: positions to tap in order, and the character codes expected from them
// without the touch notices.
struct Sequence {
  const char* name;
  std::vector<int> taps;
  std::vector<int> delivered;
};

TEST_F(KeyboardTest, SequencesOfTapsDeliverTheirCharacters) {
  // The order of Shift and a dead key matters. Circumflex, Shift, e gives a plain 'E' because
  // Shift drops the waiting accent. Shift, grave, a gives 0xC0 because a dead key leaves Shift on,
  // and the letter then uses up both.
  const Sequence cases[] = {
      {"Shift then Ñ gives Ñ, then a small letter again", {kShift, kNTilde, kNTilde}, {0xD1, 0xF1}},
      {"acute then e gives é, the e again gives e", {kAcute, kE, kE}, {0xE9, 'e'}},
      {"acute then a gives á", {kAcute, kA}, {0xE1}},
      {"grave twice leaves nothing pending", {kGrave, kGrave, kA}, {'a'}},
      {"a dead key then Shift: a capital without accent", {kCircumflex, kShift, kE}, {'E'}},
      {"Shift twice is off again", {kShift, kShift, kQ}, {'q'}},
      {"another dead key replaces the pending one", {kGrave, kDiaeresis, kU}, {0xFC}},
      {"grave on i: the accent is used up, i unaccented", {kGrave, kI, kI}, {'i', 'i'}},
      {"a dead key before a consonant is used up", {kAcute, kX, kE}, {'x', 'e'}},
      {"a dead key before Space", {kDiaeresis, kSpace, kO}, {' ', 'o'}},
      {"Shift, then a dead key: the capital accented", {kShift, kGrave, kA}, {0xC0}},
      {"Backspace, Enter, Space, apostrophe",
       {kBackspace, kEnter, kSpace, kApostrophe},
       {8, 13, 32, '\''}},
      {"Shift on Backspace is used up", {kShift, kBackspace, kE}, {8, 'e'}},
  };
  // All cases run on one keyboard. Each must therefore end with Shift off and no accent waiting,
  // which is checked here, or its leftover would change the first letter of the next case.
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    TapKeys(c.taps);
    EXPECT_EQ(Characters(), c.delivered);
    EXPECT_EQ(keyboard.shift, 0);
    EXPECT_EQ(keyboard.PendingAccent, 0);
    g_codes.clear();
  }
}

TEST_F(KeyboardTest, TheAcuteAccentComposesOnAllFiveVowelsSmallAndCapital) {
  struct Vowel {
    int key;
    int small, capital;
  };
  // Each capital is its small form minus 32, as in 0xE1 - 0x20 = 0xC1.
  const Vowel vowels[] = {
      {kA, 0xE1, 0xC1}, {kE, 0xE9, 0xC9}, {kI, 0xED, 0xCD}, {kO, 0xF3, 0xD3}, {kU, 0xFA, 0xDA},
  };
  for (const Vowel& v : vowels) {
    SCOPED_TRACE(v.small);
    TapKeys({kAcute, v.key});
    TapKeys({kShift, kAcute, v.key});
    TapKeys({kAcute, kShift, v.key});  // Shift clears the accent
    // One character per sequence above. For a: 0xE1 from the accent alone, 0xC1 with Shift before
    // the accent, and 97 - 32 = 65, a plain 'A', with Shift after it.
    EXPECT_EQ(Characters(), (std::vector<int>{v.small, v.capital, LowerKeyTable[v.key] - 32}));
    g_codes.clear();
  }
}

TEST_F(KeyboardTest, TheOtherAccentsKeepTheirTable) {
  struct Cell {
    int dead_key, vowel, small;
  };
  // A small form of 0 means the accent has none: the vowel comes out plain.
  const Cell cells[] = {
      {kGrave, kA, 0xE0},      {kGrave, kE, 0xE8},      {kGrave, kI, 0},
      {kGrave, kO, 0},         {kGrave, kU, 0xF9},      {kCircumflex, kA, 0xE2},
      {kCircumflex, kE, 0xEA}, {kCircumflex, kI, 0xEE}, {kCircumflex, kO, 0xF4},
      {kCircumflex, kU, 0xFB}, {kDiaeresis, kA, 0xE4},  {kDiaeresis, kE, 0xEB},
      {kDiaeresis, kI, 0xEF},  {kDiaeresis, kO, 0xF6},  {kDiaeresis, kU, 0xFC},
  };
  for (const Cell& cell : cells) {
    // The unaccented letter, expected where the table holds 0.
    const int plain = LowerKeyTable[cell.vowel];
    SCOPED_TRACE(plain);
    // One run covers both sizes, as the first vowel uses up its accent before Shift is tapped.
    // Shift goes before the second dead key, since the other way round it would clear the accent.
    TapKeys({cell.dead_key, cell.vowel, kShift, cell.dead_key, cell.vowel});
    const int small = cell.small != 0 ? cell.small : plain;
    // The distance of 32 holds for plain and accented vowels alike. Grave on i gives 105 and 73,
    // 'i' and 'I'; grave on a gives 0xE0 and 0xC0.
    EXPECT_EQ(Characters(), (std::vector<int>{small, small - 32}));
    g_codes.clear();
  }
}

TEST_F(KeyboardTest, ATapBetweenKeysClicksAndDeliversNothing) {
  // The letter keys begin at x = 4, so this point lies in the strip left of the second row.
  TapAt(2, 30);
  EXPECT_EQ(g_codes, (std::vector<int>{KeyboardTouched, KeyboardTouched}));
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{2});
  // Every tap clicks, on a key too.
  TapKeys({kE, kShift, kAcute});
  // The sounds were not cleared since the first tap, so the list holds its click and one for each
  // of the three keys. Shift and the dead key click although they deliver no character.
  EXPECT_EQ(PlayedInterfaceSounds(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(KeyboardTest, EveryKeyIsHitAtItsFourCornersAndNotJustOutside) {
  struct Key {
    int position;
    pf::Rect rect;  // right and bottom exclusive
  };
  // The expected layout is written out here independently of key_rectangles. Reading the
  // keyboard's own rectangles would only compare the layout with itself.
  std::vector<Key> keys;
  const int letters_in_row[] = {11, 11, 11};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < letters_in_row[row]; ++column) {
      // Keys are 18 pixels wide and high on a pitch of 19, which leaves a gap of one pixel between
      // neighbours. A, in row 1 and column 0, covers 4 to 22 across and 20 to 38 down.
      const int x = 4 + 19 * column, y = 1 + 19 * row;
      keys.push_back({11 * row + column, pf::Rect{x, y, x + 18, y + 18}});
    }
  }
  // The bottom row has keys of different widths, so their edges are given one by one.
  keys.push_back({kShift, pf::Rect{1, 58, 39, 76}});
  keys.push_back({kApostrophe, pf::Rect{42, 58, 60, 76}});
  keys.push_back({kSpace, pf::Rect{61, 58, 143, 76}});
  keys.push_back({kBackspace, pf::Rect{147, 58, 165, 76}});
  keys.push_back({kEnter, pf::Rect{166, 58, 211, 76}});
  // Three rows of 11 and the five keys of the bottom row.
  ASSERT_EQ(keys.size(), 38u);

  // What a tap on the key did: its character, or for Shift and the dead keys their state
  // (then undone with a second tap in the middle).
  auto hit = [this](int position, int x, int y) {
    // Only what this one tap delivers may count.
    g_codes.clear();
    TapAt(x, y);
    bool was_hit = false;
    if (position == kShift) {
      // Shift delivers no character, so its flag tells whether it was hit. The second tap turns it
      // off again; left on, it would make the next letter a capital and fail the comparison with
      // LowerKeyTable.
      was_hit = keyboard.shift == 1;
      if (was_hit) TapKey(kShift);
    } else if (position >= kGrave && position <= kDiaeresis) {
      // PendingAccent holds the position of the waiting dead key, so this also tells the four
      // apart. Tapping the same dead key again leaves nothing pending.
      was_hit = keyboard.PendingAccent == position;
      if (was_hit) TapKey(position);
    } else {
      // This works for Space, Backspace and Enter too, as the table holds their codes. It needs
      // Shift off and no accent waiting.
      was_hit = Characters() == std::vector<int>{LowerKeyTable[position]};
    }
    return was_hit;
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.position);
    const pf::Rect& r = key.rect;
    for (pf::Point corner :
         {pf::Point{r.left, r.top}, pf::Point{r.right - 1, r.top}, pf::Point{r.left, r.bottom - 1},
          pf::Point{r.right - 1, r.bottom - 1}}) {
      EXPECT_TRUE(hit(key.position, corner.x, corner.y)) << corner.x << ", " << corner.y;
    }
    // The points diagonally off each corner. They fall into the gaps or the border and not onto a
    // neighbour: for Q they are (3, 0), (22, 0), (3, 19) and (22, 19), while the next column
    // starts at x = 23 and the next row at y = 20. So no key at all may answer.
    for (pf::Point outside : {pf::Point{r.left - 1, r.top - 1}, pf::Point{r.right, r.top - 1},
                              pf::Point{r.left - 1, r.bottom}, pf::Point{r.right, r.bottom}}) {
      EXPECT_FALSE(hit(key.position, outside.x, outside.y)) << outside.x << ", " << outside.y;
      EXPECT_TRUE(Characters().empty()) << outside.x << ", " << outside.y;
    }
  }
  // The positions without key have no rectangle.
  for (int position : {34, 37, 38, 39, 40, 43}) {
    // With the 38 keys above, these six account for all positions from 0 to 43.
    EXPECT_TRUE(keyboard.key_rectangles[position].IsEmpty()) << position;
  }
}

TEST_F(KeyboardTest, TheKeyIsDrawnPressedFromStylusDownToStylusUp) {
  const std::vector<pf::Color> at_rest = KeyPixels(kQ);
  const pf::Rect& q = keyboard.key_rectangles[kQ];
  // Press and release are sent separately here, since a whole tap would already have let the key
  // up before its pixels could be read.
  kit.Press(window, pf::Point{q.left + 5, q.top + 5});
  Settle();
  EXPECT_NE(KeyPixels(kQ), at_rest) << "held: the key-down face, the label one pixel down";
  EXPECT_EQ(Characters(), std::vector<int>{'q'}) << "the character comes on the stylus down";
  // Lifted outside the keyboard: the key still comes up.
  kit.Release(window, pf::Point{100, 200});
  Settle();
  EXPECT_EQ(KeyPixels(kQ), at_rest);
  // Lifting the stylus elsewhere gives the same codes as a normal tap: the character once, then
  // the two notices.
  EXPECT_EQ(g_codes, (std::vector<int>{'q', KeyboardTouched, KeyboardTouched}));
}

TEST_F(KeyboardTest, ShiftAndAPendingAccentAreDrawnInRed) {
  EXPECT_EQ(RedPixels(kShift), 0);
  // The dead keys show some red even at rest, so the accent is judged against this count, whereas
  // Shift starts from zero.
  const int dashed_ellipse = RedPixels(kAcute);
  EXPECT_GT(dashed_ellipse, 0) << "the dead keys' ellipses are dashed red";
  TapKey(kShift);
  EXPECT_GT(RedPixels(kShift), 10) << "\"Shift\" in red while on";
  EXPECT_EQ(keyboard.current_table, UpperKeyTable);
  TapKey(kAcute);  // clears nothing: Shift stays on, the accent waits
  EXPECT_EQ(keyboard.shift, 1);
  EXPECT_GT(RedPixels(kAcute), dashed_ellipse) << "a wider ellipse and a red accent";
  SaveSurface(pf::GetWindowImage(window), "keyboard-shift-acute.png");
  TapKey(kE);
  // Shift and the accent both apply to this one letter and are used up by it, so both keys return
  // to their first look.
  EXPECT_EQ(Characters(), std::vector<int>{0xC9});
  EXPECT_EQ(RedPixels(kShift), 0);
  EXPECT_EQ(RedPixels(kAcute), dashed_ellipse);
}

// ---- the desktop's keyboard ----

class DesktopKeysTest : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    // The focus can be set only once the base has created the window. It directs the characters
    // and keys injected below to the keyboard.
    pf::SetFocus(keyboard.window);
  }
};

TEST_F(DesktopKeysTest, CharactersActAsTapsOfTheirKeys) {
  struct Case {
    const char* name;
    std::vector<int> taps;  // on the on-screen keyboard first
    char16_t typed;
    int delivered;
  };
  const Case cases[] = {
      {"a letter", {}, u'e', 'e'},
      {"a capital stays a capital", {}, u'E', 'E'},
      {"ñ from the desktop", {}, u'\u00F1', 0xF1},
      {"an accented letter from the input method", {}, u'\u00E9', 0xE9},
      {"a digit, which no key gives", {}, u'7', '7'},
      {"punctuation", {}, u'?', '?'},
      {"on-screen Shift applies", {kShift}, u'n', 'N'},
      {"a pending accent composes", {kAcute}, u'o', 0xF3},
      {"a pending accent and a desktop capital", {kGrave}, u'A', 0xC0},
      {"a pending accent and Shift are used up by a digit", {kShift, kAcute}, u'7', '7'},
      {"a pending accent and Shift are used up by a desktop é", {kShift, kGrave}, u'\u00E9', 0xE9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapKeys(c.taps);
    // Drops the notices of the preparing taps and the previous case's character, so that what
    // follows comes from the desktop alone.
    g_codes.clear();
    // A desktop capital keeps its size without on-screen Shift: a waiting grave and 'A' give 0xC0.
    // Characters that cannot combine, such as '7' or an é already accented, pass unchanged but
    // still use up Shift and the accent.
    TypeOnDesktop(c.typed);
    EXPECT_EQ(Characters(), std::vector<int>{c.delivered});
    EXPECT_EQ(keyboard.PendingAccent, 0);
    EXPECT_EQ(keyboard.shift, 0);
  }
}

TEST_F(DesktopKeysTest, TheMatchingKeyIsPressedWhileTheDesktopKeyIsDown) {
  const std::vector<pf::Color> e_at_rest = KeyPixels(kE);
  // Key down, character, key up is the order of a real stroke. The character is delivered once,
  // with one click, and the key stays pressed until the key-up arrives.
  DesktopKey(pf::InputEvent::kKeyDown, 'E');
  TypeOnDesktop(u'e');
  EXPECT_NE(KeyPixels(kE), e_at_rest);
  DesktopKey(pf::InputEvent::kKeyUp, 'E');
  EXPECT_EQ(KeyPixels(kE), e_at_rest);

  const std::vector<pf::Color> enter_at_rest = KeyPixels(kEnter);
  DesktopKey(pf::InputEvent::kKeyDown, pf::kKeyReturn);
  // Enter needs no character event: its key-down alone presses the key and delivers 13.
  EXPECT_NE(KeyPixels(kEnter), enter_at_rest);
  DesktopKey(pf::InputEvent::kKeyUp, pf::kKeyReturn);
  EXPECT_EQ(KeyPixels(kEnter), enter_at_rest);
  pf::headless::InjectKey(pf::kKeyBack);
  Settle();
  EXPECT_EQ(Characters(), (std::vector<int>{'e', 13, 8}));
  EXPECT_EQ(PlayedInterfaceSounds(), (std::vector<int>{2, 2, 2}));
}

TEST_F(DesktopKeysTest, BackspaceAndEnterUseUpShiftAndAPendingAccentAsTheirKeysDo) {
  for (int virtual_key : {pf::kKeyBack, pf::kKeyReturn}) {
    SCOPED_TRACE(virtual_key);
    TapKeys({kShift, kAcute});
    pf::headless::InjectKey(virtual_key);
    Settle();
    EXPECT_EQ(keyboard.shift, 0);
    EXPECT_EQ(keyboard.PendingAccent, 0);
    // A plain 'e' proves the state is really gone. Shift left on would give a capital, and a
    // waiting accent an accented letter.
    TapKey(kE);
    EXPECT_EQ(Characters(), (std::vector<int>{virtual_key == pf::kKeyBack ? 8 : 13, 'e'}));
    g_codes.clear();
  }
}

TEST_F(DesktopKeysTest, AKeyThatSendsNoKeyUpComesUpByItself) {
  const std::vector<pf::Color> at_rest = KeyPixels(kNTilde);
  TypeOnDesktop(u'\u00F1');  // a Spanish desktop keyboard's ñ: no key message at all
  EXPECT_NE(KeyPixels(kNTilde), at_rest);
  pf::headless::AdvanceTime(400);
  TypeOnDesktop(u'\u00F1');  // held: the auto-repeat keeps it down
  pf::headless::AdvanceTime(400);
  EXPECT_NE(KeyPixels(kNTilde), at_rest);
  // The wait runs from the last character. 400 ms after the repeat the key is still down, although
  // 800 ms have passed since the first character; 300 ms later, at 700 ms after the repeat, it is
  // up.
  pf::headless::AdvanceTime(300);
  EXPECT_EQ(KeyPixels(kNTilde), at_rest);
  EXPECT_EQ(Characters(), (std::vector<int>{0xF1, 0xF1}));
}

TEST_F(DesktopKeysTest, ControlCharactersAndOtherKeysDeliverNothing) {
  // Enter and Backspace act on their key-down, so their control characters must be ignored here,
  // or one stroke would count twice.
  for (char16_t unit : {u'\t', u'\r', u'\b', char16_t(127), char16_t(0xFFFE)})
    TypeOnDesktop(unit);
  // A letter's key message delivers nothing by itself, as the letter comes with its character
  // event.
  for (int key : {pf::kKeyLeft, pf::kKeyShift, int('A')})
    pf::headless::InjectKey(key);
  Settle();
  // The raw list is checked, so not even a touch notice may have been sent.
  EXPECT_TRUE(g_codes.empty());
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
}

}  // namespace
}  // namespace controls_test
