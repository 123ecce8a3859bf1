#include "controls/drawing.h"

#include <vector>

#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

namespace {

// The corner bitmap, loaded once and kept for the whole run.
pf::Surface* g_frame_corners = nullptr;

struct FrameLine {
  int to_x, to_y;      // end point: x or y as an offset from 0 (left/top) or w/h (right/bottom)
  bool x_from_right;   // to_x counts back from w
  bool y_from_bottom;  // to_y counts back from h
  int grey;
};

// The eight lines of the rounded frame in drawing order. The outer rectangle starts at
// (0, 0), the inner one at (1, 1); each line continues from where the previous one ended.
constexpr FrameLine kOuterLines[] = {
    {1, 0, true, false, 153},   // top    (0, 0)     -> (w-1, 0)
    {1, 1, true, true, 228},    // right  (w-1, 0)   -> (w-1, h-1)
    {0, 1, false, true, 249},   // bottom (w-1, h-1) -> (0, h-1)
    {0, 0, false, false, 143},  // left   (0, h-1)   -> (0, 0)
};
constexpr FrameLine kInnerLines[] = {
    {2, 1, true, false, 180},   // top    (1, 1)     -> (w-2, 1)
    {2, 2, true, true, 225},    // right  (w-2, 1)   -> (w-2, h-2)
    {1, 2, false, true, 242},   // bottom (w-2, h-2) -> (1, h-2)
    {1, 1, false, false, 198},  // left   (1, h-2)   -> (1, 1)
};

struct Corner {
  int source_x, width, height;
  bool at_right, at_bottom;  // destination: (w - width, ...) / (..., h - height)
};
constexpr Corner kCorners[] = {
    {0, 7, 7, false, false},  // top left
    {8, 7, 6, true, false},   // top right
    {16, 6, 6, true, true},   // bottom right
    {23, 6, 6, false, true},  // bottom left
};

void DrawFrameLines(pf::Canvas* dc, int x, int y, int w, int h, const FrameLine* lines, int count) {
  for (int i = 0; i < count; ++i) {
    const FrameLine& line = lines[i];
    int grey = line.grey;
    pf::SelectPen(dc, pf::SolidPen(pf::Rgb(grey, grey, grey)));
    int to_x = line.x_from_right ? w - line.to_x : line.to_x;
    int to_y = line.y_from_bottom ? h - line.to_y : line.to_y;
    pf::LineTo(dc, x + to_x, y + to_y);
  }
}

void DrawPanelLine(pf::Canvas* dc, int x0, int y0, int x1, int y1) {
  pf::MoveTo(dc, x0, y0);
  pf::LineTo(dc, x1, y1);
}

}  // namespace

void PaintLinedBackground(pf::Canvas* dc, int x, int y, int w, int h, int enabled) {
  if (dc == nullptr) return;
  pf::FillRect(dc, pf::MakeRect(x, y, w, h), pf::SolidBrush(kBackgroundColour));
  pf::Pen previous =
      pf::SelectPen(dc, pf::SolidPen(enabled != 0 ? kRulingColour : kDisabledRulingColour));
  for (int row = y; row <= y + h; row += 2) {
    pf::MoveTo(dc, x, row);
    pf::LineTo(dc, x + w, row);
  }
  pf::SelectPen(dc, previous);
}

void PaintLinedArea(pf::Canvas* dc, const pf::Rect& area, int enabled) {
  int odd = ((area.top % 2) + 2) % 2;  // also for areas above the origin
  int top = area.top - odd;
  PaintLinedBackground(dc, area.left, top, area.Width(), area.bottom - top, enabled);
}

void DrawPanelFrame(pf::Window* window, pf::Canvas* dc) {
  if (dc == nullptr) return;
  pf::Rect client = pf::GetClientRect(window);
  int w = client.Width();
  int h = client.Height();
  pf::Pen previous = pf::SelectPen(dc, pf::SolidPen(kPanelFrameColour));
  DrawPanelLine(dc, 0, 0, w, 0);
  DrawPanelLine(dc, 0, 0, 0, h);
  DrawPanelLine(dc, 0, h - 1, w, h - 1);
  DrawPanelLine(dc, w - 1, 0, w - 1, h);
  pf::SelectPen(dc, pf::kWhitePen);
  DrawPanelLine(dc, 1, 1, w - 1, 1);
  DrawPanelLine(dc, 1, 1, 1, h - 1);
  DrawPanelLine(dc, 1, h - 2, w - 1, h - 2);
  DrawPanelLine(dc, w - 2, 1, w - 2, h - 1);
  pf::SelectPen(dc, previous);
}

void LoadFrameCorners(pf::Window* /*window*/, pf::Library* image_library) {
  pf::DeleteSurface(g_frame_corners);
  g_frame_corners = pf::LoadBitmap(image_library, kFrameCornersBitmap);
}

void DrawRoundedFrame(pf::Canvas* dc, int x, int y, int w, int h) {
  if (dc == nullptr) return;
  pf::MoveTo(dc, x, y);
  DrawFrameLines(dc, x, y, w, h, kOuterLines, 4);
  pf::MoveTo(dc, x + 1, y + 1);
  DrawFrameLines(dc, x, y, w, h, kInnerLines, 4);
  pf::SelectPen(dc, pf::kWhitePen);
  if (g_frame_corners == nullptr) return;  // a missing picture is silently left out
  for (const Corner& corner : kCorners) {
    int to_x = x + (corner.at_right ? w - corner.width : 0);
    int to_y = y + (corner.at_bottom ? h - corner.height : 0);
    pf::CopyBlock(dc, to_x, to_y, corner.width, corner.height, g_frame_corners, corner.source_x, 0);
  }
}

void DrawRoundedBox(pf::Canvas* dc, int x, int y, int w, int h) {
  if (dc == nullptr) return;
  pf::FillRect(dc, pf::MakeRect(x, y, w, h), pf::SolidBrush(kBackgroundColour));
  DrawRoundedFrame(dc, x, y, w, h);
}

void DrawLabel(pf::Canvas* dc, int x, int y, const char16_t* text, int pixel_height) {
  if (dc == nullptr || text == nullptr) return;
  pf::Font* font = pf::CreateFont(u"Tahoma", pixel_height, pf::kWeightBold);
  // The font that was selected goes back afterwards, so a caller's own font survives.
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(dc, kHeadingShadowColour);
  pf::DrawText(dc, x + 4, y + 2, text);
  pf::SetTextColor(dc, kHeadingColour);
  pf::DrawText(dc, x + 2, y, text);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

int FitTextWithEllipsis(pf::Canvas* dc, int width, char16_t* text) {
  if (dc == nullptr || text == nullptr) return 0;
  int length = int(pf::TextLength(text));
  if (length == 0) return 0;
  // widths[i]: the width of the first i + 1 characters.
  std::vector<int> widths(size_t(length), 0);
  pf::MeasurePrefixes(dc, text, length, widths.data());
  if (widths[size_t(length - 1)] <= width) return 0;
  int dots = pf::MeasureText(dc, u"..").width;
  for (int n = 5;; ++n) {
    if (n >= length) return 0;
    if (widths[size_t(n - 1)] + dots <= width) continue;
    // Keeps the first n - 1 characters; n < length, so the cut stays inside the text.
    text[n - 1] = u'.';
    text[n] = u'.';
    text[n + 1] = 0;
    return 1;
  }
}

void PumpMessages() {
  pf::RunModal(nullptr);
}
