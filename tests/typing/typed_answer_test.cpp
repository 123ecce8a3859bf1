// The comparison rule of the typed answer, as one table, and the typed answer's capacity.
#include "exercises/typing/typed_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows of this type hold a word, an answer and whether the answer is accepted. MatchTypedAnswer is
// run on each row, and the name is printed for a row that fails. The tests after the table call it
// with counts that differ from the array lengths, then check the case folding on its own and the
// fixed-size store that takes the typed units.
struct MatchCase {
  const char* name;
  std::u16string expected;
  std::u16string typed;
  bool match;
};

TEST(MatchTypedAnswerTest, Cases) {
  // Marks at the ends are dropped from both sides before the letters are compared. "¡hola!" loses
  // one opening mark and the final "!" and leaves "hola"; "sí?." and "sí..?" both leave "sí". What
  // remains must have equal length, and only an expected "?" or "." inside the word stands for any
  // character.
  const MatchCase cases[] = {
      // case folding: A-Z only
      {"the same word", u"perro", u"perro", true},
      {"capital A-Z expected, typed small", u"Madrid", u"madrid", true},
      {"small expected, typed capital", u"madrid", u"MADRID", true},
      {"capital Ñ expected, typed ñ", u"\u00D1u", u"\u00F1u", false},
      {"small ñ expected, typed Ñ", u"a\u00F1o", u"A\u00D1O", false},
      {"capital Á expected, typed á", u"\u00C1frica", u"\u00E1frica", false},
      {"capital Ç expected, typed ç", u"\u00C7a", u"\u00E7a", false},
      {"an accent must be typed", u"caf\u00E9", u"cafe", false},
      {"the accent typed", u"caf\u00E9", u"caf\u00E9", true},
      {"a different letter", u"perro", u"perra", false},
      {"spaces count like letters", u"buenos d\u00EDas", u"buenosd\u00EDas", false},
      {"a hyphen counts", u"medio-d\u00EDa", u"medio d\u00EDa", false},
      {"longer typed", u"sol", u"sola", false},
      {"shorter typed", u"sola", u"sol", false},
      // trailing "?" and "."
      {"expected ends in ?, typed without", u"qu\u00E9?", u"qu\u00E9", true},
      {"expected ends in ?, typed with", u"qu\u00E9?", u"qu\u00E9?", true},
      {"expected ends in ., typed without", u"etc.", u"etc", true},
      {"typed ends in ., expected without", u"sol", u"sol.", true},
      {"several trailing marks on both sides", u"s\u00ED?.", u"s\u00ED..?", true},
      // an inner "?" or "." accepts any character
      {"an inner ? accepts any letter", u"c?sa", u"casa", true},
      {"an inner . accepts any letter", u"c.sa", u"cosa", true},
      {"an inner ? still needs a character", u"c?sa", u"csa", false},
      {"an inner ? typed itself", u"c?sa", u"c?sa", true},
      {"a ? typed does not stand for a letter", u"casa", u"c?sa", false},
      // empty
      {"an empty answer", u"perro", u"", false},
      {"only marks typed", u"perro", u"?.", false},
      {"an empty word and an empty answer", u"", u"", true},
      // the Spanish opening marks and the "!"
      {"expected ¿qué?, typed qué", u"\u00BFqu\u00E9?", u"qu\u00E9", true},
      {"expected ¡hola!, typed hola", u"\u00A1hola!", u"hola", true},
      {"expected ¡hola!, typed ¡hola! on the desktop", u"\u00A1hola!", u"\u00A1hola!", true},
      {"expected hola, typed hola!", u"hola", u"hola!", true},
      {"expected ¡Hola!, typed HOLA", u"\u00A1Hola!", u"HOLA", true},
      {"only one leading mark is skipped", u"\u00BF\u00BFs\u00ED", u"s\u00ED", false},
      {"an inner ! must be typed", u"a!b", u"axb", false},
      {"an inner ! typed", u"a!b", u"a!b", true},
      {"an inner ¿ is not skipped", u"s\u00BFs", u"ss", false},
      {"¿ typed in front of a plain word", u"qu\u00E9", u"\u00BFqu\u00E9", true},
  };
  for (const MatchCase& c : cases) {
    // The typed text goes first here, although a row lists the expected word first. Swapping them
    // would turn a "?" in the answer into a wildcard.
    EXPECT_EQ(MatchTypedAnswer(c.typed.data(), int(c.typed.size()), c.expected.data(),
                               int(c.expected.size())),
              c.match)
        << c.name;
  }
}

TEST(MatchTypedAnswerTest, ReadsNoUnitPastTheCounts) {
  // The units after each count are garbage that would match if read.
  const char16_t typed[] = {u'p', u'a', u'n', u'X', u'Y'};
  const char16_t expected[] = {u'p', u'a', u'n', u'Q', u'Z'};
  // Both sides count three units, so "pan" meets "pan" and the different units behind them play no
  // part.
  EXPECT_TRUE(MatchTypedAnswer(typed, 3, expected, 3));
  // Counting a fourth expected unit makes the word "panQ", which three typed units cannot match.
  EXPECT_FALSE(MatchTypedAnswer(typed, 3, expected, 4));
  // A negative count is a mismatch.
  EXPECT_FALSE(MatchTypedAnswer(typed, -1, expected, 3));
}

TEST(FoldAsciiCaseTest, FoldsOnlyAToZ) {
  EXPECT_EQ(FoldAsciiCase(u'A'), u'a');
  EXPECT_EQ(FoldAsciiCase(u'Z'), u'z');
  // '@' and '[' are the direct neighbours of 'A' and 'Z' and would reveal a range that is one too
  // wide. Ñ, Ç and É also have small forms 32 higher, yet must stay as they are.
  for (char16_t unchanged : {u'@', u'[', u'a', u'z', u'?', u'\u00D1', u'\u00C7', u'\u00C9'})
    EXPECT_EQ(FoldAsciiCase(unchanged), unchanged) << int(unchanged);
}

TEST(TypedAnswerTest, HoldsTwoHundredSeventyUnitsAndErasesFromTheEnd) {
  TypedAnswer answer;
  // Filling to the limit with a repeating alphabet makes the last unit predictable: 269 % 26 is 9,
  // so index 269 holds 'j'.
  for (int i = 0; i < kTypedAnswerCapacity; ++i)
    EXPECT_TRUE(AppendTypedUnit(&answer, char16_t(u'a' + i % 26)));
  EXPECT_FALSE(AppendTypedUnit(&answer, u'!')) << "a full answer stores nothing more";
  EXPECT_EQ(answer.count, 270);
  EXPECT_EQ(answer.units[269], char16_t(u'a' + 269 % 26));
  EraseTypedUnit(&answer);
  EXPECT_EQ(answer.count, 269);
  // Erasing frees just the last place, and the next unit goes there.
  EXPECT_TRUE(AppendTypedUnit(&answer, u'!'));
  EXPECT_EQ(answer.units[269], u'!');

  TypedAnswer empty;
  // The count must stop at 0 and not become negative.
  EraseTypedUnit(&empty);
  EXPECT_EQ(empty.count, 0) << "Backspace with nothing typed changes nothing";
}

}  // namespace
