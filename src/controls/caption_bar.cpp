/*
 * Draws a caption bar and follows the stylus with two states, one for the title and one for the
 * close box. The stylus handlers compare the point with the bar height and the close box, store
 * the new state and repaint just the part it affects, while DrawCaptionBar paints the whole bar
 * from back to front. The pictures are shared between bars, so LoadCaptionBarImages has to run
 * first; a picture that is not loaded is left out.
 */
#include "controls/caption_bar.h"

#include "platform/gfx/font.h"
#include "platform/text.h"

namespace {

constexpr int kPictureHeight = 20;  // of the background picture
constexpr int kIconSize = 12;
constexpr int kCloseWidth = 19;
constexpr int kCloseHeight = 14;
constexpr int kTitleX = 22;
constexpr int kTitleY = 4;

pf::Surface* g_background = nullptr;
pf::Surface* g_close_box = nullptr;
pf::Surface* g_icon = nullptr;

constexpr pf::Color kTitleColours[] = {
    pf::Rgb(128, 128, 128),  // 0 normal
    pf::Rgb(0, 0, 192),      // 1 stylus over the bar
    pf::Rgb(0, 0, 255),      // 2 stylus pressed on the bar
};

// Keeps a state usable as an index into kTitleColours and as a factor for picture offsets: -1
// becomes 0 and 7 becomes 2.
int ClampState(int state) {
  return state < 0 ? 0 : state > 2 ? 2 : state;
}

// Runs draw on dc, or on the window's own image when dc is null.
template <typename DrawFn>
void OnCanvas(CaptionBar* bar, pf::Canvas* dc, DrawFn draw) {
  if (dc != nullptr) {
    draw(dc);
    return;
  }
  // A state can change after the window has gone; the new value is then kept and nothing is drawn.
  if (bar->window == nullptr || !pf::IsWindow(bar->window)) return;
  pf::Canvas* own = pf::GetWindowCanvas(bar->window);
  if (own == nullptr) return;
  draw(own);
  pf::ReleaseWindowCanvas(bar->window, own);
}

void DrawBackground(const CaptionBar& bar, pf::Canvas* dc) {
  if (g_background == nullptr) return;
  // The three pieces overlap, so their order counts. For a width of 200 the stretched column fills
  // x 5 to 195 and the right end then covers 194 to 197.
  pf::CopyBlock(dc, 2, 0, 5, kPictureHeight, g_background, 2, 0);
  pf::StretchBlock(dc, 5, 0, bar.width - 9, kPictureHeight, g_background, 5, 0, 1, kPictureHeight);
  pf::CopyBlock(dc, bar.width - 6, 0, 4, kPictureHeight, g_background, 3, 0);
}

// Icon and title; the background behind them is put back first, so that a colour change
// does not draw over the previous text.
void DrawTitle(const CaptionBar& bar, pf::Canvas* dc, bool restore_background) {
  if (restore_background && g_background != nullptr) {
    // Stops just before the close box, which a title redraw does not paint again: for a width of
    // 200 that is x 5 to 174.
    pf::StretchBlock(dc, 5, 0, bar.close_box.left - 5, kPictureHeight, g_background, 5, 0, 1,
                     kPictureHeight);
  }
  int state = ClampState(bar.title_state);
  if (g_icon != nullptr) {
    // The icon has two looks, so states 1 and 2 both take the second one, at source x 12.
    pf::CopyBlock(dc, 5, 5, kIconSize, kIconSize, g_icon, state == 0 ? 0 : kIconSize, 0);
  }
  pf::Font* font = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::BackgroundMode previous_mode = pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::Color previous_colour = pf::SetTextColor(dc, kTitleColours[state]);
  pf::DrawText(dc, kTitleX, kTitleY, bar.title);
  pf::SetTextColor(dc, previous_colour);
  pf::SetBackgroundMode(dc, previous_mode);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void DrawCloseBox(const CaptionBar& bar, pf::Canvas* dc) {
  if (g_close_box == nullptr) return;
  // The three looks lie side by side, 19 apart: state 2 is read from source x 38.
  pf::CopyBlock(dc, bar.close_box.left, bar.close_box.top, kCloseWidth, kCloseHeight, g_close_box,
                ClampState(bar.close_state) * kCloseWidth, 0);
}

void RedrawTitle(CaptionBar* bar) {
  OnCanvas(bar, nullptr, [bar](pf::Canvas* dc) { DrawTitle(*bar, dc, true); });
}

void RedrawCloseBox(CaptionBar* bar) {
  OnCanvas(bar, nullptr, [bar](pf::Canvas* dc) { DrawCloseBox(*bar, dc); });
}

void SetTitleState(CaptionBar* bar, int state, bool always_redraw) {
  bool changed = bar->title_state != state;
  bar->title_state = state;
  if (changed || always_redraw) RedrawTitle(bar);
}

void SetCloseState(CaptionBar* bar, int state) {
  if (bar->close_state == state) return;
  bar->close_state = state;
  RedrawCloseBox(bar);
}

}  // namespace

void LoadCaptionBarImages(pf::Window* /*window*/, pf::Library* image_library) {
  pf::DeleteSurface(g_background);
  pf::DeleteSurface(g_close_box);
  pf::DeleteSurface(g_icon);
  g_background = pf::LoadBitmap(image_library, kCaptionBackgroundBitmap);
  g_close_box = pf::LoadBitmap(image_library, kCaptionCloseBoxBitmap);
  g_icon = pf::LoadBitmap(image_library, kCaptionIconBitmap);
}

// Only fills in the record; the owner still has to call DrawCaptionBar to show the whole bar.
void CreateCaptionBar(CaptionBar* record, pf::Window* window, int width, int height,
                      const char16_t* title) {
  if (record == nullptr) return;
  *record = CaptionBar{};
  record->width = width;
  record->height = height;
  pf::TextCopy(record->title, 256, title != nullptr ? title : u"");
  record->close_box = pf::Rect{width - 25, 4, width - 6, 18};
  record->window = window;
}

void DestroyCaptionBar(CaptionBar* record) {
  if (record == nullptr) return;
  // The shared pictures stay loaded for other bars; without a window, later state changes draw
  // nothing.
  record->window = nullptr;
}

void DrawCaptionBar(CaptionBar* record, pf::Canvas* dc) {
  if (record == nullptr) return;
  OnCanvas(record, dc, [record](pf::Canvas* target) {
    DrawBackground(*record, target);
    // No restore here, as DrawBackground has just painted what lies behind the title.
    DrawTitle(*record, target, false);
    DrawCloseBox(*record, target);
  });
}

void CaptionBarMouseMove(CaptionBar* record, pf::Point point) {
  if (record == nullptr) return;
  SetTitleState(record, point.y < record->height ? 1 : 0, false);
  bool over_close = record->close_box.Contains(point.x, point.y);
  // Only a normal close box lights up, so a pressed one stays pressed while the stylus moves
  // within it; leaving it resets either look.
  if (over_close && record->close_state == 0) {
    SetCloseState(record, 1);
  } else if (!over_close && record->close_state != 0) {
    SetCloseState(record, 0);
  }
}

void CaptionBarMouseDown(CaptionBar* record, pf::Point point) {
  if (record == nullptr) return;
  if (record->close_box.Contains(point.x, point.y)) {
    SetCloseState(record, 2);
  } else if (point.y < record->height) {
    SetTitleState(record, 2, false);
  }
}

bool CaptionBarMouseUp(CaptionBar* record, pf::Point point) {
  if (record == nullptr) return false;
  SetTitleState(record, point.y < record->height ? 1 : 0, true);
  // On the close box the state stays: the box is about to close.
  if (record->close_box.Contains(point.x, point.y)) return true;
  SetCloseState(record, 0);
  return false;
}
