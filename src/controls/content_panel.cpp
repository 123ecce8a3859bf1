/*
 * Shows a panel by composing it off-screen and copying the finished picture to the window. Each
 * paint message rebuilds the image from ruling, rounded rectangle and owner's content, so a redraw
 * request needs only to store the active flag and invalidate the window. The record is bound to
 * the window and has to outlive it.
 */
#include "controls/content_panel.h"

#include "controls/control_record.h"
#include "controls/drawing.h"

namespace {

constexpr int kCornerEllipse = 20;
constexpr pf::Color kActiveBorder = pf::Rgb(194, 194, 194);
constexpr pf::Color kInactiveBorder = pf::Rgb(220, 220, 220);

void DrawPanel(ContentPanel* panel) {
  pf::Canvas* image = panel->image;
  if (image == nullptr) return;
  // A white rounded rectangle on the ruling, which shows in the corners alone.
  PaintLinedBackground(image, 0, 0, panel->width, panel->height, panel->active);
  pf::Brush previous_brush = pf::SelectBrush(image, pf::kWhiteBrush);
  pf::Pen previous_pen =
      pf::SelectPen(image, pf::SolidPen(panel->active != 0 ? kActiveBorder : kInactiveBorder));
  // An ellipse of 20 by 20 gives corners with a radius of 10.
  pf::DrawRoundRect(image, 0, 0, panel->width, panel->height, kCornerEllipse, kCornerEllipse);
  pf::SelectPen(image, previous_pen);
  pf::SelectBrush(image, previous_brush);
  // Then the owner's content.
  if (panel->paint_callback != nullptr) panel->paint_callback(image);
}

void OnPaint(ContentPanel* panel) {
  // Runs the owner's callback on every paint, so the callback must be able to draw its content
  // again at any time.
  DrawPanel(panel);
  pf::Canvas* dc = pf::BeginPaint(panel->window, nullptr);
  if (dc == nullptr) return;
  if (panel->image != nullptr) {
    pf::CopyBlock(dc, 0, 0, panel->width, panel->height, panel->image->target, 0, 0);
  }
  pf::EndPaint(panel->window, dc);
}

bool OnContentPanelMessage(ContentPanel* panel, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(panel);
      return true;
    case pf::kMsgStylusDown:
    case pf::kMsgStylusMove:
    case pf::kMsgStylusUp:
    case pf::kMsgKeyDown:
    case pf::kMsgKeyUp:
    case pf::kMsgChar:
      return true;  // a panel takes no input
    default:
      return false;
  }
}

}  // namespace

// Starts from a blank record without freeing anything, so a record in use must go through
// DestroyContentPanel first. The record is returned even if its window or image could not be made.
ContentPanel* CreateContentPanel(ContentPanel* record, pf::Window* parent, int x, int y, int width,
                                 int height, ContentPanelPaint paint_callback) {
  if (record == nullptr) return nullptr;
  pf::WindowClass window_class;
  window_class.name = kContentPanelClass;
  window_class.style = pf::kClassDoubleClicks;
  window_class.procedure = ControlProcedure<ContentPanel, OnContentPanelMessage>;
  pf::RegisterWindowClass(window_class);  // again for later panels: harmless
  *record = ContentPanel{};
  record->width = width;
  record->height = height;
  record->paint_callback = paint_callback;
  // At least 1 x 1, so a panel of width 0 still asks for a valid canvas.
  record->image = pf::CreateMemoryCanvas(width > 0 ? width : 1, height > 0 ? height : 1);
  record->image_bitmap = record->image != nullptr ? record->image->target : nullptr;
  record->active = 1;
  record->window =
      pf::CreateWindow(kContentPanelClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x, y,
                       width, height, parent, record);
  if (record->window != nullptr) pf::ShowWindow(record->window, true);
  return record;
}

void RedrawContentPanel(ContentPanel* record, int active) {
  if (record == nullptr) return;
  record->active = active;
  // The callback does not run here but when the paint message arrives.
  if (record->window != nullptr) pf::InvalidateRect(record->window, nullptr, false);
}

void DestroyContentPanel(ContentPanel* record) {
  if (record == nullptr) return;
  // The window goes before the image it paints from, and may already have been destroyed with its
  // parent.
  if (record->window != nullptr && pf::IsWindow(record->window)) pf::DestroyWindow(record->window);
  record->window = nullptr;
  if (record->image != nullptr) pf::DeleteCanvas(record->image);
  record->image = nullptr;
  record->image_bitmap = nullptr;
}
