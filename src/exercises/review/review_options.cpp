// Review Word Options.
#include "exercises/review/review_options.h"

#include "context/program_context.h"
#include "controls/check_box.h"
#include "controls/drawing.h"
#include "controls/drop_down_box.h"
#include "controls/push_button.h"
#include "worddata/options.h"

namespace {

constexpr int kHeadingHeight = 11;
constexpr int kButtonFontHeight = 11;
constexpr char16_t kProgressiveLabel[] = u"Display word bits progressively";
// The position of a text is the value stored for that sound order, so reordering the lines changes
// the meaning of saved options. A text beyond kSoundOrderCount fails to compile, but a missing one
// leaves a null entry that the loop filling the drop-down would still pass on.
constexpr const char16_t* kSoundOrderTexts[kSoundOrderCount] = {
    u"First (before Word is displayed)",
    u"With Word",
    u"After Word",
    u"With Meaning",
    u"After Meaning (Last)",
};

// The working copies, from start to exit.
int g_progressive = 0;
int g_sound_order = kSoundWithWord;
pf::Surface* g_key_map = nullptr;
// The key map is decoded when the window first shows, not at start: only this window has it.
pf::Library* g_key_map_library = nullptr;
// Kept apart from the pointer so that a load that gave null is not tried again on every paint.
bool g_key_map_loaded = false;

// The window and its controls while open.
struct OptionsWindow {
  pf::Window* window = nullptr;
  CheckBox check_box;
  DropDownBox drop_down;
  PushButton close_button;
};
// A non-null window member is what marks the options window as open; opening, closing and the two
// control getters all test it.
OptionsWindow g_options;

// ---- the controls' callbacks ----

void OnProgressiveToggled(int /*tag*/, int checked) {
  // The working copy changes at once, so GetReviewProgressive reports the new value while the
  // window is still open; the stored option follows on close.
  g_progressive = checked;
  // The sound order can be chosen only while progressive display is on. Switching it off leaves
  // g_sound_order as it was, and that value is still saved.
  EnableDropDownBox(&g_options.drop_down, checked);
}

// The index serves directly as the sound order because the items were added in the order of
// kSoundOrderTexts: picking the third item, "After Word", stores 2.
void OnSoundOrderChosen(int selected_index, int /*tag*/) {
  g_sound_order = selected_index;
}

int OnCloseButton() {
  CloseReviewOptionsWindow();
  return 0;
}

// ---- the window ----

void OnPaint(pf::Window* window) {
  pf::Rect invalid;
  pf::Canvas* dc = pf::BeginPaint(window, &invalid);
  if (dc == nullptr) return;
  PaintLinedArea(dc, invalid, 1);
  DrawLabel(dc, 10, 5, u"'Review Words' Options:", kHeadingHeight);
  // The first paint loads the picture, and closing the window keeps it, so a reopened window draws
  // the same surface until LoadReviewOptions drops it.
  if (!g_key_map_loaded) {
    g_key_map = pf::LoadBitmap(g_key_map_library, kKeyMapPicture);
    g_key_map_loaded = true;
  }
  if (g_key_map != nullptr)
    pf::CopyBlock(dc, 15, 107, kKeyMapWidth, kKeyMapHeight, g_key_map, 0, 0);
  DrawLabel(dc, 10, 44, u"Sound Play Order:", kHeadingHeight);
  DrawLabel(dc, 65, 93, u"Key Function Map:", kHeadingHeight);
  pf::EndPaint(window, dc);
}

intptr_t ReviewOptionsProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) {
  if (message == pf::kMsgPaint) {
    OnPaint(window);
    return 0;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

// A stored value outside its range would leave the drop-down showing one order while Review
// Words used another: such a value counts as the default.
int ValidSoundOrder(int value) {
  // Both -1 and kSoundOrderCount itself fall outside and give kSoundWithWord; 0 and
  // kSoundOrderCount - 1 are kept.
  return value >= 0 && value < kSoundOrderCount ? value : kSoundWithWord;
}

}  // namespace

// Can be called again: it releases the earlier key map and resets the flag, so the next paint
// loads from the new library. Only the library pointer is kept, so the library must still exist at
// that paint.
void LoadReviewOptions(pf::Window* /*main_window*/, pf::Library* image_library) {
  pf::DeleteSurface(g_key_map);
  g_key_map = nullptr;
  g_key_map_library = image_library;
  g_key_map_loaded = false;
  // Any non-zero stored value becomes 1, and closing the window then writes back that 1.
  g_progressive = GetOption(kReviewProgressiveOption) != 0 ? 1 : 0;
  g_sound_order = ValidSoundOrder(GetOption(kReviewSoundOrderOption));
}

int GetReviewProgressive() {
  return g_progressive;
}

int GetReviewSoundOrder() {
  return g_sound_order;
}

// Returns 1 when the window has been opened, and 0 when it was already open or could not be
// created.
int OpenReviewOptionsWindow(pf::Window* owner) {
  // 1. one window at a time (the caller checks the menu state)
  if (g_options.window != nullptr) return 0;
  // 2. the window, over the main window
  pf::WindowClass window_class;
  window_class.name = kReviewOptionsClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ReviewOptionsProc;
  pf::RegisterWindowClass(window_class);
  pf::Window* main_window = GetMainWindow() != nullptr ? GetMainWindow() : owner;
  const pf::Rect m = main_window != nullptr ? pf::GetWindowRect(main_window) : pf::Rect{};
  g_options.window = pf::CreateWindow(kReviewOptionsClass, nullptr, pf::kStylePopup, m.left, m.top,
                                      m.Width(), m.Height(), owner);
  if (g_options.window == nullptr) return 0;
  // 3. the check box
  CreateCheckBox(&g_options.check_box, g_options.window, nullptr, kProgressiveLabel, 10, 24,
                 kCheckBoxNoWrap, 0, g_progressive, OnProgressiveToggled, 0);
  // 4. the drop-down with the sound orders
  CreateDropDownBox(&g_options.drop_down, g_options.window, 10, 62, m.Width() - 20, 19,
                    OnSoundOrderChosen, 0, 0);
  for (const char16_t* text : kSoundOrderTexts)
    AddDropDownItem(&g_options.drop_down, text);
  SelectDropDownItem(&g_options.drop_down, g_sound_order);
  // Gives the drop-down the same state that OnProgressiveToggled maintains from here on.
  EnableDropDownBox(&g_options.drop_down, g_progressive);
  // 5. "Close"
  CreatePushButton(&g_options.close_button, g_options.window, m.right - 65, m.Height() - 25,
                   u"Close", kButtonFontHeight, OnCloseButton);
  // 6. shown
  pf::ShowWindow(g_options.window, true);
  pf::UpdateWindow(g_options.window);
  return 1;
}

// Every close saves both options; there is no way to cancel. A call with no window open does
// nothing, so it neither saves nor touches the main menu.
void CloseReviewOptionsWindow() {
  if (g_options.window == nullptr) return;
  SetOption(kReviewProgressiveOption, g_progressive);
  SetOption(kReviewSoundOrderOption, g_sound_order);
  DestroyCheckBox(&g_options.check_box);
  DestroyDropDownBox(&g_options.drop_down);
  DestroyPushButton(&g_options.close_button);
  pf::Window* window = g_options.window;
  // Cleared before the window is destroyed, so a call arriving during destruction finds the window
  // closed and returns early.
  g_options.window = nullptr;
  if (pf::IsWindow(window)) pf::DestroyWindow(window);
  RestoreMainMenuState();
}

pf::Window* GetReviewOptionsWindow() {
  return g_options.window;
}

// The pointer is to static storage, but the control behind it lasts only until the window closes,
// so fetch it anew rather than keeping it.
CheckBox* GetReviewOptionsCheckBox() {
  return g_options.window != nullptr ? &g_options.check_box : nullptr;
}

DropDownBox* GetReviewOptionsDropDown() {
  return g_options.window != nullptr ? &g_options.drop_down : nullptr;
}
