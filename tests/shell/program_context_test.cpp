// The program-wide values and the main-screen interface before and after the shell fills
// it in.
#include "context/program_context.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/text.h"

namespace {

// Checks how the program folder is derived from the program's path and how calls to the main
// screen behave with and without functions behind them. The folder, the interface, the message box
// function and the observer are program-wide, so each test sets what it needs. The callbacks leave
// their traces in two globals, a call count and the last text, which the second test reads before
// and after filling the interface in.
std::string Utf8(const char16_t* text) {
  return pf::Utf16ToUtf8(text);
}

TEST(ProgramContext, TheProgramFolderIsThePathUpToItsLastBackslash) {
  struct Case {
    const char16_t* program_file;
    const char* folder;
  };
  // The folder keeps its last backslash, so a file name can be appended directly; a program in the
  // root gives just "\".
  const Case cases[] = {
      {u"\\Program Files\\Verbarium\\Verbarium.exe", "\\Program Files\\Verbarium\\"},
      {u"\\Verbarium.exe", "\\"},
      {u"\\Storage Card\\Programs\\V\\v.exe", "\\Storage Card\\Programs\\V\\"},
  };
  for (const Case& c : cases) {
    SetProgramFolderFromPath(c.program_file);
    EXPECT_EQ(Utf8(GetProgramFolder()), c.folder);
  }
  // The loop left the folder of its last case behind, so it is set again before a path is built
  // from it.
  SetProgramFolderFromPath(u"\\Program Files\\Verbarium\\Verbarium.exe");
  char16_t path[pf::kMaxPath];
  MakeProgramPath(path, pf::kMaxPath, u"wfi.vrb");
  EXPECT_EQ(Utf8(path), "\\Program Files\\Verbarium\\wfi.vrb");
}

int g_calls = 0;
std::u16string g_last_text;
void CountListCall(const char16_t* name, int) {
  ++g_calls;
  g_last_text = name;
}
void CountCall() {
  ++g_calls;
}
void CountPositionCall(int) {
  ++g_calls;
}
// Leaves g_calls alone, so that the observer's share of the count can be told apart. Its answer of
// 1 differs from the -1 given when there is no message box.
int AnswerNo(pf::Window*, const char16_t* text, int, int) {
  g_last_text = text;
  return 1;
}
void Observe(const char16_t*, int style) {
  g_calls += 100 * style;
}

TEST(ProgramContext, TheMainScreenInterfaceChangesNothingUntilFilledIn) {
  // Starts from an empty interface whatever ran earlier. The calls below must then return quietly
  // instead of calling through a null pointer.
  SetMainScreenInterface(MainScreenInterface{});
  SetMessageBoxFunction(nullptr);
  g_calls = 0;
  AddWordFileToList(u"Colours", 1);
  RemoveWordFileFromList(0);
  ReloadCurrentWordFile();
  UpdateWordFileDetails();
  UpdateExercisesToDo();
  UpdateExerciseButtons();
  EXPECT_EQ(ShowProgramMessage(nullptr, u"Nobody sees this", 2), -1);
  EXPECT_EQ(g_calls, 0);

  MainScreenInterface screen;
  screen.add_word_file_to_list = CountListCall;
  screen.remove_word_file_from_list = CountPositionCall;
  screen.reload_current_word_file = CountCall;
  screen.update_word_file_details = CountCall;
  screen.update_exercises_to_do = CountCall;
  screen.update_exercise_buttons = CountCall;
  SetMainScreenInterface(screen);
  SetMessageBoxFunction(AnswerNo);
  SetMessageObserver(Observe);
  AddWordFileToList(u"Colours", 1);
  EXPECT_EQ(g_last_text, u"Colours");
  RemoveWordFileFromList(0);
  ReloadCurrentWordFile();
  UpdateWordFileDetails();
  UpdateExercisesToDo();
  UpdateExerciseButtons();
  EXPECT_EQ(g_calls, 6);
  EXPECT_EQ(ShowProgramMessage(nullptr, u"Drop it?", 2), 1);
  EXPECT_EQ(g_last_text, u"Drop it?");
  // Six calls counted 1 each, and the observer added 100 * 2 for the style: 206.
  EXPECT_EQ(g_calls, 206) << "the observer saw the message and its style";

  SetMainScreenInterface(MainScreenInterface{});
  SetMessageBoxFunction(nullptr);
  SetMessageObserver(nullptr);
}

}  // namespace
