// The Unicode display: a white rounded box with the text in the largest size that fits.
#include "controls/unicode_display.h"

#include "controls/control_record.h"
#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

namespace {

// Draws one text in a framed panel, choosing the font height anew at every paint. The setters
// store a copy of the text or a face name in the record and force a repaint; the paint handler
// then asks FitUnicodeDisplayText for a height and a form and passes both to one of the two
// drawing helpers. Nothing about the fit is kept, so a changed field counts from the next paint
// on. The class must be registered before the first panel is created.
constexpr int kSideMargin = 15;  // a single line may be W - 15 wide
constexpr int kLineX = 6;
constexpr int kWrapInset = 5;

const char16_t* FaceOf(const UnicodeDisplay& display) {
  return display.face[0] != 0 ? display.face : u"Arial";
}

int WeightOf(const UnicodeDisplay& display) {
  return display.bold != 0 ? pf::kWeightBold : pf::kWeightNormal;
}

// Can be zero or negative when SizeBase reaches the panel height; FitUnicodeDisplayText copes with
// that.
int StartingHeight(const UnicodeDisplay& display) {
  return display.FixedHeight != 0 ? display.FixedHeight : display.height - display.SizeBase;
}

// Measures with the same face, height and weight that the drawing helpers use; if they differed, a
// line judged to fit could overrun the panel.
int WidthAt(const UnicodeDisplay& display, int character_height) {
  pf::Font* font = pf::CreateFont(FaceOf(display), character_height, WeightOf(display));
  const int width = pf::MeasureTextInFont(font, display.text, display.text_length).width;
  pf::DeleteFont(font);
  return width;
}

void DrawWrapped(pf::Canvas* dc, const UnicodeDisplay& display, int character_height) {
  pf::Font* font = pf::CreateFont(FaceOf(display), character_height, WeightOf(display));
  pf::Font* previous = pf::SelectFont(dc, font);
  // Only the top edge follows the offset: with VerticalOffset 10 the area starts at 5 + 5 = 10,
  // while its bottom stays 5 above the panel's lower edge.
  const pf::Rect area{kWrapInset, display.VerticalOffset / 2 + kWrapInset,
                      display.width - kWrapInset, display.height - kWrapInset};
  pf::DrawTextInRect(dc, area, display.text, display.text_length,
                     pf::kTextWordWrap | pf::kTextClip);
  // The old font goes back first, so that dc is never left holding a deleted one.
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void DrawOneLine(pf::Canvas* dc, const UnicodeDisplay& display, int character_height) {
  pf::Font* font = pf::CreateFont(FaceOf(display), character_height, WeightOf(display));
  pf::Font* previous = pf::SelectFont(dc, font);
  // Centred by character height, then shifted: panel height 60, character height 40 and offset 3
  // give y = 3 + 10 = 13.
  pf::DrawText(dc, kLineX, display.VerticalOffset + (display.height - character_height) / 2,
               display.text, display.text_length);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void OnPaint(UnicodeDisplay* display) {
  pf::Canvas* dc = pf::BeginPaint(display->window, nullptr);
  if (dc == nullptr) return;
  DrawRoundedBox(dc, 0, 0, display->width, display->height);
  if (display->text != nullptr) {
    pf::SetTextColor(dc, display->text_colour);
    pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
    const UnicodeDisplayFit fit = FitUnicodeDisplayText(display);
    if (fit.single_line != 0) {
      DrawOneLine(dc, *display, fit.character_height);
    } else {
      DrawWrapped(dc, *display, fit.character_height);
    }
  }
  pf::EndPaint(display->window, dc);
}

bool OnUnicodeDisplayMessage(UnicodeDisplay* display, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(display);
      return true;
    default:
      return false;
  }
}

void StoreText(UnicodeDisplay* record, const char16_t* text) {
  delete[] record->text;
  // Cleared before the null check, so that a null text leaves pointer and length agreeing on "no
  // text".
  record->text = nullptr;
  record->text_length = 0;
  if (text == nullptr) return;
  const size_t length = pf::TextLength(text);
  record->text = new char16_t[length + 1];
  pf::TextCopy(record->text, length + 1, text);
  record->text_length = int(length);
}

}  // namespace

// Tries the starting height first, then smaller ones, each measured with a font of its own. A
// FixedHeight skips measuring and always means the wrapped form.
UnicodeDisplayFit FitUnicodeDisplayText(const UnicodeDisplay* record) {
  UnicodeDisplayFit fit;
  if (record == nullptr) return fit;
  const int c0 = StartingHeight(*record);
  if (record->FixedHeight != 0) return {0, c0};
  const int room = record->width - kSideMargin;
  if (c0 >= 1 && WidthAt(*record, c0) <= room) return {1, c0};
  // Shrink a pixel at a time until the line fits or the font gets too small. A panel
  // too low for the rule's limit still stops before a font of no height.
  const int smallest = (record->height - 10) / 2 - 6;
  int c = c0;
  int width = 0;
  bool too_small = false;
  do {
    c = c - 1;
    too_small = c < smallest || c < 1;
    if (c >= 1) width = WidthAt(*record, c);
  } while (width > room && !too_small);
  // Being too small wins even if that last width fitted. Height 60 and SizeBase 10 start at 50
  // with a limit of 25 - 6 = 19: a line fitting at 30 gives {1, 30}, but one still too wide at 19
  // wraps at 25. A starting height below 2 wraps at 1.
  if (too_small) return {0, c0 / 2 >= 1 ? c0 / 2 : 1};
  return {1, c};
}

void RegisterUnicodeDisplayClass() {
  pf::WindowClass window_class;
  window_class.name = kUnicodeDisplayClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ControlProcedure<UnicodeDisplay, OnUnicodeDisplayMessage>;
  pf::RegisterWindowClass(window_class);
}

UnicodeDisplay* CreateUnicodeDisplay(UnicodeDisplay* record, pf::Window* parent, int x, int y,
                                     int width, int height, const char16_t* text, int bold,
                                     int vertical_offset, int size_base) {
  if (record == nullptr) return nullptr;
  *record = UnicodeDisplay{};
  record->x = x;
  record->y = y;
  record->width = width;
  record->height = height;
  record->bold = bold;
  record->VerticalOffset = vertical_offset;
  record->SizeBase = size_base;
  // Stored before the window exists, because showing and updating it can paint from the record at
  // once.
  StoreText(record, text);
  record->window =
      pf::CreateWindow(kUnicodeDisplayClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x,
                       y, width, height, parent, record);
  if (record->window != nullptr) {
    pf::ShowWindow(record->window, true);
    pf::UpdateWindow(record->window);
  }
  // Returned even if no window was created; redrawing then does nothing.
  return record;
}

void SetUnicodeDisplayText(UnicodeDisplay* record, const char16_t* text) {
  if (record == nullptr) return;
  StoreText(record, text);
  RedrawUnicodeDisplay(record);
}

void SetUnicodeDisplayFace(UnicodeDisplay* record, const char16_t* face) {
  if (record == nullptr) return;
  pf::TextCopy(record->face, kUnicodeDisplayFaceSize, face != nullptr ? face : u"");
  RedrawUnicodeDisplay(record);
}

// Needed after a direct change to a field such as bold or text_colour, which repaints nothing by
// itself.
void RedrawUnicodeDisplay(UnicodeDisplay* record) {
  if (record == nullptr || record->window == nullptr) return;
  pf::InvalidateRect(record->window, nullptr, false);
  pf::UpdateWindow(record->window);
}

void DestroyUnicodeDisplay(UnicodeDisplay* record) {
  if (record == nullptr) return;
  delete[] record->text;
  // Cleared before the window goes, so a paint arriving meanwhile would draw just the box. With
  // the window pointer cleared too, a second call does nothing. The record itself stays the
  // caller's.
  record->text = nullptr;
  record->text_length = 0;
  if (record->window != nullptr && pf::IsWindow(record->window)) pf::DestroyWindow(record->window);
  record->window = nullptr;
}
