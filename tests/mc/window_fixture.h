// What the window tests share: the control tests' headless device and window system, the
// control classes the main window registers, a main window where the program has it, a
// Word File open with its scores, and readers of the exercise's screen found through the
// screen test kit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/controls_fixture.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "support/screen_kit.h"
#include "word_file_writer.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_data_fixture.h"
#include "worddata/word_file.h"

namespace mc_test {

constexpr int kMainTop = 26;  // the main window's client area starts at screen row 26

inline std::vector<std::string> g_messages;
inline void RecordMessage(const char16_t* text, int) {
  g_messages.push_back(pf::Utf16ToUtf8(text));
}

class WindowTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ResetScoreStateForTests();
    ResetOptionsForTests();
    pf::ResetRandForTests();
    device.Make("Program Files/Verbarium/data/.keep");
    RegisterPushButtonClass(parent, image_library);
    RegisterGroupFrameClass(GetAppInstance(), parent, image_library);
    LoadFrameCorners(parent, image_library);
    RegisterLaterControls();
    pf::WindowClass main_class;
    main_class.name = "McTestMain";
    main_class.procedure = pf::DefaultWindowProc;
    main_class.has_background = true;
    pf::RegisterWindowClass(main_class);
    main_window = pf::CreateWindow("McTestMain", u"Verbarium", pf::kStylePopup | pf::kStyleVisible,
                                   0, kMainTop, 240, 268, nullptr);
    SetMainWindow(main_window);
    g_messages.clear();
    SetMessageObserver(RecordMessage);
    g_sound_calls.clear();
    SetWordSoundFunctions({RecordLoad, RecordPlay});
    MainScreenInterface screen;
    screen.update_word_file_details = CountDetails;
    screen.update_exercises_to_do = CountToDo;
    screen.restore_menu_state = [] { ++restored_menu; };
    SetMainScreenInterface(screen);
    g_screen_calls = {};
    restored_menu = 0;
    Settle();
  }
  void TearDown() override {
    if (IsMultipleChoiceOpen()) kit.Tap(kPushButtonClass, u"Close");
    SetMainScreenInterface({});
    SetMessageObserver(nullptr);
    SetWordSoundFunctions({});
    SetMainWindow(nullptr);
    if (pf::IsWindow(main_window)) pf::DestroyWindow(main_window);
    ControlsTest::TearDown();
  }

  // The speaker button, the Unicode display and the exercise counter, as the main window
  // registers them.
  void RegisterLaterControls();

  // Writes "\My Documents\VRBS\<name>.xwf" and opens it (its scores with it).
  void OpenWords(const std::vector<WordFileEntry>& words, const std::string& name = "Colours") {
    const std::string host = device.Make("My Documents/VRBS/" + name + ".xwf");
    std::string error;
    ASSERT_TRUE(WriteWordFileToHost(host, words, &error)) << error;
    const std::u16string path = pf::Utf8ToUtf16("\\My Documents\\VRBS\\" + name + ".xwf");
    ASSERT_NE(OpenWordFile(path.c_str()), nullptr);
  }
  StoredScores Stored() const {
    return ParseScores(ReadHostFile(device.path() + "/Program Files/Verbarium/data/Colours.sf"));
  }

  void Start(ChoiceVariant variant) {
    StartMultipleChoice(variant);
    Settle();
  }

  // ---- the screen, by what it is ----
  pf::Window* ExerciseWindow() { return kit.Find(LookOf(TheExercise().variant).window_class); }
  pf::Window* ChoiceList() { return kit.Find(LookOf(TheExercise().variant).choice_list_class); }
  pf::Window* FeedbackLine() { return kit.Find(LookOf(TheExercise().variant).feedback_class); }
  pf::Window* Popup() { return kit.Find(LookOf(TheExercise().variant).popup_class); }
  pf::Window* Button(const char16_t* label) { return kit.Find(kPushButtonClass, label); }
  bool ButtonEnabled(const char16_t* label) {
    bool enabled = false;
    kit.ReadRecord<PushButton>(Button(label), [&](const PushButton& b) { enabled = b.enabled; });
    return enabled;
  }

  // A point of a row's text (x 60) or bullet (x 8), in the choice list.
  static pf::Point RowPoint(int row, int x = 60) {
    return pf::Point{x, kChoiceRowHeight * row + 9};
  }
  void TapRow(int row, int x = 60) { kit.Tap(ChoiceList(), RowPoint(row, x)); }
  static int CorrectRow() { return TheExercise().CorrectRow; }
  static int WrongRow() { return (TheExercise().CorrectRow + 1) % kChoiceRows; }

  void Shot(const std::string& name) {
    const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/mc";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pf::SavePng(pf::ComposeScreen(), folder + "/" + name + ".png"));
  }

  // The window's image at three times its size, to look at the pictures pixel by pixel.
  void ShotZoomed(pf::Window* window, const std::string& name) {
    const pf::Surface* image = pf::GetWindowImage(window);
    ASSERT_NE(image, nullptr);
    pf::Canvas* zoomed = pf::CreateMemoryCanvas(3 * image->width, 3 * image->height);
    pf::StretchBlock(zoomed, 0, 0, 3 * image->width, 3 * image->height, image, 0, 0, image->width,
                     image->height);
    const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/mc";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pf::SavePng(zoomed->target, folder + "/" + name + ".png"));
    pf::DeleteCanvas(zoomed);
  }

  screen_kit::ScreenKit kit;
  pf::Window* main_window = nullptr;
  static inline int restored_menu = 0;
};

}  // namespace mc_test

namespace mc_test {

inline void WindowTest::RegisterLaterControls() {
  RegisterUnicodeDisplayClass();
  RegisterExerciseCounterClass();
  RegisterSpeakerButtonClass(parent, image_library);
}

// Ten words whose meanings fit their rows ("m0" ..) or, with long, do not.
inline std::vector<WordFileEntry> TenWords(bool long_meanings = false) {
  std::vector<WordFileEntry> words = NumberedWords(10);
  if (long_meanings) {
    for (size_t i = 0; i < words.size(); ++i) {
      words[i].meaning = u"meaning number " + pf::Utf8ToUtf16(std::to_string(i)) +
                         u", far too long to be shown whole in its row";
    }
  }
  return words;
}

}  // namespace mc_test
