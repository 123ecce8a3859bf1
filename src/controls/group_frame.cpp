/*
 * Draws a border with an optional title as a child window cut down to the ring it paints.
 * RegisterGroupFrameClass comes first, setting up the window class and loading the one bitmap that
 * frames share. CreateGroupFrame then fills the caller's record, works out the geometry, cuts the
 * shape and shows the window; painting later reads that record. DestroyGroupFrame releases the
 * window and the title copy but leaves the record itself to the caller.
 */
#include "controls/group_frame.h"

#include "controls/control_record.h"
#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

namespace {

constexpr int kCornerSize = 13;
// The corners are stacked 14 rows apart, one more than their size, so the row after each is not
// copied.
constexpr int kTopLeftY = 0;
constexpr int kTopRightY = 14;
constexpr int kBottomLeftY = 28;
constexpr int kBottomRightY = 42;
constexpr int kEdgesY = 56;  // horizontal edge 1 x 3 at x 0, vertical piece 3 x 2 at x 3
constexpr int kEdgeThickness = 3;
constexpr int kTitleOffset = 6;
constexpr int kHoleInset = 6;  // the hole: (6, offset + 10, width - 6, height - 6)
constexpr pf::Color kTitleColour = pf::Rgb(0, 0, 128);

pf::Surface* g_frame_pieces = nullptr;

pf::Font* CreateTitleFont() {
  return pf::CreateFont(u"Tahoma", 12, pf::kWeightBold);
}

int MeasureTitle(const char16_t* title) {
  pf::Font* font = CreateTitleFont();
  int width = pf::MeasureTextInFont(font, title).width;
  pf::DeleteFont(font);
  return width;
}

void DrawPieces(const GroupFrame& frame, pf::Canvas* dc) {
  if (g_frame_pieces == nullptr) return;
  const pf::Surface* pieces = g_frame_pieces;
  int w = frame.width;
  int h = frame.drawing_height;
  int t = frame.title_offset;
  // The four corners.
  pf::CopyBlock(dc, 0, t, kCornerSize, kCornerSize, pieces, 0, kTopLeftY);
  pf::CopyBlock(dc, w - kCornerSize, t, kCornerSize, kCornerSize, pieces, 0, kTopRightY);
  // drawing_height already contains the title offset, so h - t is the real window height. With a
  // height of 100 and a title, h is 106 and t is 6: the bottom corners start at row 87 and end on
  // the window's last row, 99.
  pf::CopyBlock(dc, 0, h - t - kCornerSize, kCornerSize, kCornerSize, pieces, 0, kBottomLeftY);
  pf::CopyBlock(dc, w - kCornerSize, h - t - kCornerSize, kCornerSize, kCornerSize, pieces, 0,
                kBottomRightY);
  // The side edges, a 2-row piece every second row.
  for (int y = t + kCornerSize; y < h - t - kCornerSize; y += 2) {
    pf::CopyBlock(dc, 0, y, kEdgeThickness, 2, pieces, 3, kEdgesY);
    pf::CopyBlock(dc, w - kEdgeThickness, y, kEdgeThickness, 2, pieces, 3, kEdgesY);
  }
  // The top and bottom edges, stretched between the corners.
  pf::StretchBlock(dc, kCornerSize, t, w - 2 * kCornerSize, kEdgeThickness, pieces, 0, kEdgesY, 1,
                   kEdgeThickness);
  pf::StretchBlock(dc, kCornerSize, h - t - kEdgeThickness, w - 2 * kCornerSize, kEdgeThickness,
                   pieces, 0, kEdgesY, 1, kEdgeThickness);
}

void DrawTitle(const GroupFrame& frame, pf::Canvas* dc) {
  // Clears the top edge behind the title.
  PaintLinedBackground(dc, 12, 0, frame.title_width, 12, 1);
  pf::Font* font = CreateTitleFont();
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(dc, kTitleColour);
  // The cleared band starts at 12 and is 8 wider than the text, which leaves 4 pixels on each
  // side: a text 50 wide spans 16 to 66 in a band from 12 to 70.
  pf::DrawText(dc, 16, 1, frame.title);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void OnPaint(GroupFrame* frame) {
  pf::Canvas* dc = pf::BeginPaint(frame->window, nullptr);
  if (dc == nullptr) return;
  PaintLinedBackground(dc, 0, 0, frame->width, frame->drawing_height, frame->active);
  DrawPieces(*frame, dc);
  if (frame->title != nullptr) DrawTitle(*frame, dc);
  pf::EndPaint(frame->window, dc);
}

bool OnGroupFrameMessage(GroupFrame* frame, ControlMessage& m) {
  if (m.message != pf::kMsgPaint) return false;
  OnPaint(frame);
  return true;
}

}  // namespace

void RegisterGroupFrameClass(pf::Instance* /*instance*/, pf::Window* /*window*/,
                             pf::Library* image_library) {
  pf::WindowClass window_class;
  window_class.name = kGroupFrameClass;
  window_class.procedure = ControlProcedure<GroupFrame, OnGroupFrameMessage>;
  pf::RegisterWindowClass(window_class);
  // Drops the bitmap of an earlier registration, so a repeated call does not leak it.
  pf::DeleteSurface(g_frame_pieces);
  g_frame_pieces = pf::LoadBitmap(image_library, kGroupFrameBitmap);
}

GroupFrame* CreateGroupFrame(GroupFrame* record, pf::Window* parent, int x, int y, int width,
                             int height, const char16_t* title) {
  // The record is reset below without freeing what it holds, so one already in use must go through
  // DestroyGroupFrame first.
  if (record == nullptr) return nullptr;
  // The record, with its own copy of the title.
  *record = GroupFrame{};
  record->x = x;
  record->y = y;
  record->width = width;
  record->active = 1;
  if (title != nullptr) {
    size_t length = pf::TextLength(title);
    record->title = new char16_t[length + 1];
    pf::TextCopy(record->title, length + 1, title);
  }
  // The offset lowers the top edge to rows 6 to 8, behind the middle of the 12-row title band.
  record->title_offset = title != nullptr ? kTitleOffset : 0;
  record->drawing_height = height + record->title_offset;
  record->window =
      pf::CreateWindow(kGroupFrameClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x, y,
                       width, height, parent, record);
  // The room the title takes in the top edge.
  record->title_width = record->title != nullptr ? MeasureTitle(record->title) + 8 : 0;
  // The window's shape is the border ring alone: what lies inside shows through.
  record->shape = pf::CreateRectRegion(pf::Rect{0, 0, width, height});
  // For a titled frame of 200 by 100 the hole is (6, 16, 194, 94), which starts below the title
  // band.
  pf::SubtractFromRegion(record->shape, pf::Rect{kHoleInset, record->title_offset + 10,
                                                 width - kHoleInset, height - kHoleInset});
  if (record->window != nullptr) {
    pf::SetWindowShape(record->window, record->shape);
    // Shown last, once title_width and the shape are set, because the first paint needs both.
    pf::ShowWindow(record->window, true);
  } else {
    // No window took the shape over, so it is freed here; the caller still gets the record, with a
    // null window.
    pf::DeleteRegion(record->shape);
    record->shape = nullptr;
  }
  return record;
}

void DestroyGroupFrame(GroupFrame* record) {
  if (record == nullptr) return;
  // The shape belongs to the window since SetWindowShape and goes with it.
  if (record->window != nullptr && pf::IsWindow(record->window)) pf::DestroyWindow(record->window);
  record->window = nullptr;
  record->shape = nullptr;
  // Freed after the window, whose paint handler reads it. The nulled fields leave a second call
  // nothing to release.
  delete[] record->title;
  record->title = nullptr;
}
