// The check box.
//
// States and what moves between them (one place; the handlers below follow it):
//
//   event         | from                  | to                      | also
//   --------------+-----------------------+-------------------------+-------------------------
//   stylus down   | Unchecked (0) or 1    | UncheckedPressed (1)    | focus taken, repaint
//   stylus down   | Checked (2) or 3      | CheckedPressed (3)      | focus taken, repaint
//   stylus up     | 0 or 1                | Checked (2)             | repaint, callback (1)
//   stylus up     | 2 or 3                | Unchecked (0)           | repaint, callback (0)
//
// The press shows the pressed look of the box as it stands rather than counting up, so a
// press whose lift went to another window (the stylus is not captured) leaves the next tap
// toggling as usual instead of turning a pressed unchecked box into "unchecked" again.
#include "controls/check_box.h"

#include "controls/control_record.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "platform/ui/input.h"

namespace {

constexpr int kMarkSize = 12;
constexpr int kLabelX = 20;
constexpr int kSecondLineY = 14;
constexpr int kLabelPadding = 22;  // box and gap before the label
constexpr int kWrapAllowance = 20;
constexpr pf::Color kLabelColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kBoxOutline = pf::Rgb(192, 192, 192);
constexpr pf::Color kBoxShade = pf::Rgb(222, 222, 222);
constexpr pf::Color kPressedFill = pf::Rgb(192, 192, 192);
constexpr pf::Color kRuling = pf::Rgb(220, 220, 220);

// The shared check mark, 12 x 12; AND-ed onto the box, so white leaves the box as it is.
pf::Surface* g_check_mark = nullptr;

pf::Font* CreateLabelFont() {
  return pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
}

bool IsChecked(int state) {
  return state >= kCheckBoxChecked;
}

// ---- size and wrap point ----

// Width and height from the label, and the space where a second line begins.
void SizeToLabel(CheckBox* box) {
  if (box->label == nullptr) {
    box->width = kCheckBoxBareSize;
    box->height = kCheckBoxBareSize;
    box->wrap_position = 0;
    return;
  }
  pf::Font* font = CreateLabelFont();
  const int length = int(pf::TextLength(box->label));
  box->width = pf::MeasureTextInFont(font, box->label, length).width + kLabelPadding;
  box->height = kCheckBoxOneLineHeight;
  box->wrap_position = 0;
  if (box->wrap_width != kCheckBoxNoWrap && box->width > box->wrap_width) {
    int last_space = 0;
    for (int n = 1; n <= length; ++n) {
      if (box->label[n - 1] == u' ') last_space = n - 1;
      if (pf::MeasureTextInFont(font, box->label, n).width > box->wrap_width - kWrapAllowance) {
        box->height = kCheckBoxTwoLineHeight;
        box->wrap_position = last_space;
        break;
      }
    }
    box->width = box->wrap_width;
  }
  pf::DeleteFont(font);
}

// ---- background ----

void MakeBackground(CheckBox* box, const pf::Surface* source, int x, int y) {
  box->background = pf::CreateMemoryCanvas(box->width, box->height);
  if (box->background == nullptr) return;
  box->background_bitmap = box->background->target;
  if (source != nullptr) {
    pf::CopyBlock(box->background, 0, 0, box->width, box->height, source, x, y);
    return;
  }
  // White, ruled every second row from the line offset up to and including row height, so
  // that with the owner's offset the rows continue its lined background.
  pf::FillRect(box->background, pf::MakeRect(0, 0, box->width, box->height), pf::kWhiteBrush);
  for (int row = box->line_offset; row <= box->height; row += 2) {
    pf::DrawHorizontalLine(box->background, 0, box->width, row, kRuling);
  }
}

// ---- drawing ----

void DrawLabelText(const CheckBox& box, pf::Canvas* dc) {
  if (box.label == nullptr) return;
  pf::Font* font = CreateLabelFont();
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, kLabelColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  if (box.wrap_position == 0) {
    pf::DrawText(dc, kLabelX, 0, box.label);
  } else {
    pf::DrawText(dc, kLabelX, 0, box.label, box.wrap_position);
    pf::DrawText(dc, kLabelX, kSecondLineY, box.label + box.wrap_position + 1);
  }
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void DrawBox(const CheckBox& box, pf::Canvas* dc) {
  pf::Pen previous_pen = pf::SelectPen(dc, pf::SolidPen(kBoxOutline));
  pf::Brush previous_brush = pf::SelectBrush(dc, pf::kWhiteBrush);
  pf::DrawRectangle(dc, 2, 2, 14, 14);
  pf::SelectPen(dc, pf::SolidPen(kBoxShade));
  pf::MoveTo(dc, 13, 3);
  pf::LineTo(dc, 13, 13);
  pf::LineTo(dc, 2, 13);
  pf::SelectPen(dc, previous_pen);
  pf::SelectBrush(dc, previous_brush);
  if (box.state == kCheckBoxUncheckedPressed || box.state == kCheckBoxCheckedPressed) {
    pf::FillRect(dc, pf::Rect{4, 4, 12, 12}, pf::SolidBrush(kPressedFill));
  }
  if (IsChecked(box.state) && g_check_mark != nullptr) {
    pf::AndBlock(dc, 3, 2, kMarkSize, kMarkSize, g_check_mark, 0, 0);
  }
}

void Repaint(CheckBox* box) {
  if (box->window == nullptr) return;
  pf::InvalidateRect(box->window, nullptr, false);
  pf::UpdateWindow(box->window);
}

// ---- message handlers ----

void OnPaint(CheckBox* box) {
  pf::Canvas* dc = pf::BeginPaint(box->window, nullptr);
  if (dc == nullptr) return;
  if (box->background_bitmap != nullptr) {
    pf::CopyBlock(dc, 0, 0, box->width, box->height, box->background_bitmap, 0, 0);
  }
  DrawLabelText(*box, dc);
  DrawBox(*box, dc);
  pf::EndPaint(box->window, dc);
}

void OnStylusDown(CheckBox* box) {
  box->state = IsChecked(box->state) ? kCheckBoxCheckedPressed : kCheckBoxUncheckedPressed;
  Repaint(box);
  pf::SetFocus(box->window);
}

void OnStylusUp(CheckBox* box) {
  box->state = IsChecked(box->state) ? kCheckBoxUnchecked : kCheckBoxChecked;
  Repaint(box);
  // Last: the owner may act on the new state at once.
  if (box->callback != nullptr) box->callback(box->tag, box->state == kCheckBoxChecked ? 1 : 0);
}

bool OnCheckBoxMessage(CheckBox* box, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(box);
      return true;
    case pf::kMsgStylusDown:
      OnStylusDown(box);
      return true;
    case pf::kMsgStylusUp:
      OnStylusUp(box);
      return true;
    case pf::kMsgStylusMove:
      return true;  // moves do nothing
    case pf::kMsgRightDown:
      pf::SetFocus(m.window);
      Repaint(box);
      return true;
    default:
      return false;
  }
}

char16_t* CopyText(const char16_t* text) {
  size_t length = pf::TextLength(text);
  auto* copy = new char16_t[length + 1];
  pf::TextCopy(copy, length + 1, text);
  return copy;
}

}  // namespace

void RegisterCheckBoxClass(pf::Window* /*window*/, pf::Library* image_library) {
  pf::WindowClass window_class;
  window_class.name = kCheckBoxClass;
  window_class.procedure = ControlProcedure<CheckBox, OnCheckBoxMessage>;
  pf::RegisterWindowClass(window_class);
  pf::DeleteSurface(g_check_mark);
  g_check_mark = pf::LoadBitmap(image_library, kCheckMarkBitmap);
}

CheckBox* CreateCheckBox(CheckBox* record, pf::Window* parent, const pf::Surface* background_source,
                         const char16_t* label, int x, int y, int wrap_width, int line_offset,
                         int checked, CheckBoxCallback callback, int tag) {
  if (record == nullptr) return nullptr;
  *record = CheckBox{};
  // 1. the record
  record->parent = parent;
  record->state = checked != 0 ? kCheckBoxChecked : kCheckBoxUnchecked;
  record->label = label != nullptr ? CopyText(label) : nullptr;
  record->wrap_width = wrap_width;
  record->line_offset = line_offset;
  record->callback = callback;
  record->tag = tag;
  // 2. - 4. the size, the wrap point and the frame
  SizeToLabel(record);
  record->frame = pf::MakeRect(x, y, record->width, record->height);
  // 5. what lies behind it
  MakeBackground(record, background_source, x, y);
  // 6. the window, placed without a repaint, then shown
  record->window =
      pf::CreateWindow(kCheckBoxClass, record->label, pf::kStyleChild | pf::kStyleClipSiblings, x,
                       y, record->width, record->height, parent, record);
  if (record->window != nullptr) {
    pf::MoveWindow(record->window, x, y, record->width, record->height, false);
    pf::UpdateWindow(record->window);
    pf::ShowWindow(record->window, true);
  }
  return record;
}

void DestroyCheckBox(CheckBox* record) {
  if (record == nullptr) return;
  delete[] record->label;
  record->label = nullptr;
  // The window may be gone already with its parent.
  if (record->window != nullptr && pf::IsWindow(record->window)) pf::DestroyWindow(record->window);
  record->window = nullptr;
  pf::DeleteCanvas(record->background);  // and its surface
  record->background = nullptr;
  record->background_bitmap = nullptr;
}
