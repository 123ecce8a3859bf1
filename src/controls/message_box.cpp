#include "controls/message_box.h"

#include "context/program_context.h"
#include "controls/caption_bar.h"
#include "controls/drawing.h"
#include "controls/push_button.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/modal.h"
#include "sound/sound_playback.h"

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kMeasureWidth = 120;
constexpr int kExtraHeight = 62;  // caption, margins and the button row
constexpr int kButtonFontHeight = 11;
constexpr pf::Rect kTextRect{54, 26, 190, 1000};
constexpr pf::Color kTextColour = pf::Rgb(0, 0, 128);

constexpr int kUnanswered = -1;  // the wait goes on

// The one box: its state lives here, so only one box can be open at a time.
struct MessageBoxState {
  bool open = false;
  int result = kUnanswered;
  bool answered = false;  // result holds the answer
  pf::Window* owner = nullptr;
  int buttons = 0;
  char16_t* text = nullptr;
  pf::Window* box_window = nullptr;
  int box_width = kMessageBoxWidth;
  int box_height = 0;
  int text_height = 0;
  CaptionBar caption_bar;
  PushButton first_button;
  PushButton second_button;
};
MessageBoxState g_box;

void Answer(int result) {
  g_box.result = result;
  g_box.answered = true;
}

int AnswerYes() {
  Answer(kAnswerYes);
  return 0;
}

int AnswerNo() {
  Answer(kAnswerNo);
  return 0;
}

pf::Font* CreateTextFont() {
  return pf::CreateFont(u"Tahoma", 11, pf::kWeightBold);
}

// Rounds down also for negative numbers (an owner smaller than the box).
int FloorHalf(int value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

int MeasureTextHeight(const char16_t* text) {
  pf::Font* font = CreateTextFont();
  int height = pf::MeasureWrappedHeight(font, kMeasureWidth, text);
  pf::DeleteFont(font);
  return height;
}

char16_t* CopyText(const char16_t* text) {
  if (text == nullptr) text = u"";
  size_t length = pf::TextLength(text);
  auto* copy = new char16_t[length + 1];
  pf::TextCopy(copy, length + 1, text);
  return copy;
}

// ---- the box's window ----

void DrawIcon(pf::Canvas* dc) {
  int number = g_box.buttons == kMessageBoxYesNo ? kMessageBoxYesNoIcon : kMessageBoxNoticeIcon;
  pf::Surface* icon = pf::LoadBitmap(GetPictureLibrary(), number);
  if (icon == nullptr) return;
  pf::CopyBlock(dc, 12, 30, 32, 32, icon, 0, 0);
  pf::DeleteSurface(icon);
}

void DrawMessageText(pf::Canvas* dc) {
  pf::Font* font = CreateTextFont();
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, kTextColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::DrawTextInRect(dc, kTextRect, g_box.text, -1, pf::kTextWordWrap);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void OnPaint(pf::Window* window) {
  pf::Canvas* dc = pf::BeginPaint(window, nullptr);
  if (dc == nullptr) return;
  PaintLinedBackground(dc, 2, kCaptionHeight, g_box.box_width - 2,
                       g_box.box_height - kCaptionHeight - 2, 1);
  DrawCaptionBar(&g_box.caption_bar, dc);
  DrawPanelFrame(window, dc);
  DrawIcon(dc);
  DrawMessageText(dc);
  pf::EndPaint(window, dc);
}

intptr_t MessageBoxProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (window != g_box.box_window) return pf::DefaultWindowProc(window, message, wparam, lparam);
  pf::Point point{pf::PointParamX(lparam), pf::PointParamY(lparam)};
  switch (message) {
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgStylusMove:
      CaptionBarMouseMove(&g_box.caption_bar, point);
      return 0;
    case pf::kMsgStylusDown:
      CaptionBarMouseDown(&g_box.caption_bar, point);
      return 0;
    case pf::kMsgStylusUp:
      if (CaptionBarMouseUp(&g_box.caption_bar, point)) Answer(kAnswerClosed);
      return 0;
    case pf::kMsgKeyDown:
      return 0;  // keys are for the focused button, not the box
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

// ---- steps of ShowMessageBox ----

void CreateBoxWindow() {
  pf::WindowClass window_class;
  window_class.name = kMessageBoxClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = MessageBoxProc;
  pf::RegisterWindowClass(window_class);  // again on later calls: harmless
  g_box.box_window =
      pf::CreateWindow(kMessageBoxClass, nullptr, pf::kStylePopup, 0, 0, 0, 0, g_box.owner);
}

void CreateButtons() {
  int h = g_box.box_height;
  int y = h + (h % 2) - 31;  // always an odd row
  if (g_box.buttons == kMessageBoxYesNo) {
    CreatePushButton(&g_box.first_button, g_box.box_window, kMessageBoxWidth / 2 - 60, y, u" Yes ",
                     kButtonFontHeight, AnswerYes);
    CreatePushButton(&g_box.second_button, g_box.box_window, kMessageBoxWidth / 2 + 10, y, u" No ",
                     kButtonFontHeight, AnswerNo);
  } else {
    CreatePushButton(&g_box.first_button, g_box.box_window, (kMessageBoxWidth - 50) / 2, y, u" OK ",
                     kButtonFontHeight, AnswerYes);
  }
}

void PlaceOverOwner(const pf::Rect& owner_rect) {
  int x = owner_rect.left + FloorHalf(owner_rect.Width() - kMessageBoxWidth);
  int y = owner_rect.top + FloorHalf(owner_rect.Height() - g_box.box_height);
  pf::MoveWindow(g_box.box_window, x, y, kMessageBoxWidth, g_box.box_height, true);
  pf::BringWindowToTop(g_box.box_window);
  pf::ShowWindow(g_box.box_window, true);
  pf::UpdateWindow(g_box.box_window);
}

// Ends with the answer. A box whose window was taken away under us, or that is open while
// the program is asked to end, is answered as by its close box.
void WaitForAnswer() {
  if (pf::RunModal(&g_box.answered, g_box.box_window) != pf::ModalEnd::kDone) {
    Answer(kAnswerClosed);
  }
}

void TearDown() {
  // The owner first, so that it gets the activation back before the box disappears.
  if (pf::IsWindow(g_box.owner)) pf::EnableWindow(g_box.owner, true);
  bool box_alive = pf::IsWindow(g_box.box_window);
  if (box_alive) pf::ShowWindow(g_box.box_window, false);
  DestroyCaptionBar(&g_box.caption_bar);
  DestroyPushButton(&g_box.first_button);
  if (g_box.buttons == kMessageBoxYesNo) DestroyPushButton(&g_box.second_button);
  if (box_alive) pf::DestroyWindow(g_box.box_window);
  g_box.box_window = nullptr;
  delete[] g_box.text;
  g_box.text = nullptr;
  g_box.owner = nullptr;
}

}  // namespace

int ShowMessageBox(pf::Window* owner, const char16_t* text, int style, int /*option_index*/) {
  if (owner == nullptr || !pf::IsWindow(owner)) return kAnswerNoOwner;
  // A window that stays enabled during the wait could ask for a second box; it would take
  // over the one set of state the first box is using. It is refused: nothing is shown.
  if (g_box.open) return kAnswerNoOwner;
  g_box.open = true;

  PlayInterfaceSound(kSoundWrong);
  pf::EnableWindow(owner, false);
  g_box.owner = owner;
  g_box.result = kUnanswered;
  g_box.answered = false;
  g_box.buttons = style % 10;
  g_box.text = CopyText(text);

  CreateBoxWindow();
  pf::Rect owner_rect = pf::GetWindowRect(owner);
  g_box.text_height = MeasureTextHeight(g_box.text);
  g_box.box_width = kMessageBoxWidth;
  g_box.box_height = g_box.text_height + kExtraHeight;
  CreateCaptionBar(&g_box.caption_bar, g_box.box_window, kMessageBoxWidth, kCaptionHeight,
                   u"Verbarium");
  CreateButtons();
  FocusPushButton(&g_box.first_button);  // Enter answers " OK " or " Yes "
  PlaceOverOwner(owner_rect);

  WaitForAnswer();

  int result = g_box.result;
  TearDown();
  g_box.open = false;
  return result;
}
