// The exercise counter: renders both lines into its image whenever a number changes and
// copies the image on paint.
#include "controls/exercise_counter.h"

#include "controls/control_record.h"
#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

namespace {

constexpr int kFrameInsetX = 6;
constexpr int kFrameInsetY = 8;
constexpr int kLabelX = 4;
constexpr int kSecondLineY = 14;
constexpr int kFontHeight = 11;
constexpr pf::Color kLabelColour = pf::Rgb(192, 192, 192);
constexpr pf::Color kNumberColour = pf::Rgb(0, 0, 128);

constexpr int kLongNumberX = 146;
constexpr int kShortNumberX = 90;
constexpr int kShortTotalX3 = 84;    // a total of three digits or more moves left
constexpr int kShortCurrentX3 = 85;  // and so does a current number

constexpr int kSmallestFontHeight = 5;

// Draws a number at (x, y) in the counter's font, which is selected. One that would run
// past `right` (a word count of six digits beside Review's short labels) is drawn in the
// largest smaller size of the same face that fits, on the same baseline; what the smallest
// size cannot fit is clipped.
void DrawNumber(pf::Canvas* dc, pf::Font* font, int x, int y, int right, int value) {
  char16_t text[16];
  pf::TextFormat(text, 16, "%d", value);
  if (x + pf::MeasureText(dc, text).width <= right) {
    pf::DrawText(dc, x, y, text);
    return;
  }
  pf::Font* smaller = nullptr;
  for (int height = kFontHeight - 1; height >= kSmallestFontHeight; --height) {
    pf::DeleteFont(smaller);
    smaller = pf::CreateFont(u"Tahoma", height, pf::kWeightBold);
    if (x + pf::MeasureTextInFont(smaller, text).width <= right) break;
  }
  pf::SelectFont(dc, smaller);
  const int drop = pf::GetFontMetrics(font).ascent - pf::GetFontMetrics(smaller).ascent;
  pf::DrawText(dc, x, y + drop, text);
  pf::SelectFont(dc, font);
  pf::DeleteFont(smaller);
}

void Render(ExerciseCounter* counter) {
  pf::Canvas* dc = counter->image;
  if (dc == nullptr) return;
  PaintLinedBackground(dc, 0, 0, counter->panel_width, counter->panel_height, 1);
  pf::Font* font = pf::CreateFont(u"Tahoma", kFontHeight, pf::kWeightBold);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(dc, kLabelColour);
  const bool long_labels = counter->long_labels != 0;
  pf::DrawText(dc, kLabelX, 0, long_labels ? u"Number of Words in List:" : u"Total Words:");
  pf::DrawText(dc, kLabelX, kSecondLineY, long_labels ? u"Current Word Number:" : u"Current Word:");
  pf::SetTextColor(dc, kNumberColour);
  int total_x = kLongNumberX;
  int current_x = kLongNumberX;
  if (!long_labels) {
    total_x = counter->total >= 100 ? kShortTotalX3 : kShortNumberX;
    current_x = counter->current >= 100 ? kShortCurrentX3 : kShortNumberX;
  }
  DrawNumber(dc, font, total_x, 0, counter->panel_width, counter->total);
  DrawNumber(dc, font, current_x, kSecondLineY, counter->panel_width, counter->current);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void OnPaint(ExerciseCounter* counter) {
  pf::Canvas* dc = pf::BeginPaint(counter->window, nullptr);
  if (dc == nullptr) return;
  if (counter->image != nullptr) {
    pf::CopyBlock(dc, 0, 0, counter->panel_width, counter->panel_height, counter->image->target, 0,
                  0);
  }
  pf::EndPaint(counter->window, dc);
}

bool OnExerciseCounterMessage(ExerciseCounter* counter, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(counter);
      return true;
    default:
      return false;
  }
}

void Refresh(ExerciseCounter* counter) {
  Render(counter);
  if (counter->window != nullptr) pf::InvalidateRect(counter->window, nullptr, false);
}

}  // namespace

void RegisterExerciseCounterClass() {
  pf::WindowClass window_class;
  window_class.name = kExerciseCounterClass;
  window_class.procedure = ControlProcedure<ExerciseCounter, OnExerciseCounterMessage>;
  pf::RegisterWindowClass(window_class);
}

ExerciseCounter* CreateExerciseCounter(ExerciseCounter* record, pf::Window* parent, int x, int y,
                                       int width, int height, int total, int long_labels) {
  if (record == nullptr) return nullptr;
  *record = ExerciseCounter{};
  // The record: the panel sits inside the frame, inset on every side.
  record->total = total;
  record->long_labels = long_labels;
  record->current = 1;
  record->panel_width = width - 2 * kFrameInsetX;
  record->panel_height = height - 2 * kFrameInsetY;
  // The image the panel is rendered into.
  if (width > 0 && height > 0) {
    record->image = pf::CreateMemoryCanvas(width, height);
    if (record->image != nullptr) record->image_bitmap = record->image->target;
  }
  // The panel window, hidden until its first picture is rendered.
  record->window = pf::CreateWindow(
      kExerciseCounterClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x + kFrameInsetX,
      y + kFrameInsetY, record->panel_width, record->panel_height, parent, record);
  // The frame around it, on the same parent.
  record->frame = new GroupFrame;
  CreateGroupFrame(record->frame, parent, x, y, width, height, nullptr);
  // The first picture, then the panel shows.
  Render(record);
  if (record->window != nullptr) {
    pf::UpdateWindow(record->window);
    pf::ShowWindow(record->window, true);
  }
  return record;
}

void SetExerciseCounterCurrent(ExerciseCounter* record, int value) {
  if (record == nullptr) return;
  record->current = value;
  Refresh(record);
}

void SetExerciseCounterTotal(ExerciseCounter* record, int value) {
  if (record == nullptr) return;
  record->total = value;
  Refresh(record);
}

void DestroyExerciseCounter(ExerciseCounter* record) {
  if (record == nullptr) return;
  if (record->frame != nullptr) {
    DestroyGroupFrame(record->frame);
    delete record->frame;
    record->frame = nullptr;
  }
  if (record->window != nullptr && pf::IsWindow(record->window)) pf::DestroyWindow(record->window);
  record->window = nullptr;
  pf::DeleteCanvas(record->image);
  record->image = nullptr;
  record->image_bitmap = nullptr;
}
