// The contact sheet and the assembly preview. The preview copies, stretches (nearest
// pixel) and ANDs the pieces at the coordinates the controls use, on lined backgrounds
// ruled like the windows they appear in, so that seams and mismatched rulings show.
//
// Sections:
//   helpers          zoom, copy, stretch and AND as the platform does them
//   the controls     push button, rounded box, group frame, key, drop-down box, check box,
//                    message box and choice list, each built from its pictures
//   the sheets       MakeContactSheet, MakeAssemblyPreview
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text.h"

namespace picgen {
namespace {

// ---- helpers ----

const Picture& Find(const std::vector<DrawnPicture>& pictures, int number) {
  // The first match wins, whichever library it belongs to. The result refers into the vector, so
  // the vector must stay alive and unchanged while the picture is in use.
  for (const DrawnPicture& p : pictures) {
    if (p.source->number == number) return p.picture;
  }
  // An unknown number yields one magenta pixel. Reads beyond it are magenta too, so every piece
  // cut from it stands out on the sheet. It is static so that the returned reference stays valid.
  static const Picture missing(1, 1, Colour(255, 0, 255));
  return missing;
}

// Integer division maps each factor x factor block to one source pixel: at factor 3, columns 0 to
// 2 read column 0 and columns 3 to 5 read column 1.
Picture Zoom(const Picture& from, int factor) {
  Picture to(from.width * factor, from.height * factor);
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x)
      to.At(x, y) = from.At(x / factor, y / factor);
  }
  return to;
}

// Reads outside a picture show magenta, so that a piece cut past a picture's edge is seen.
constexpr Rgb kOutside = Colour(255, 0, 255);

Rgb SourcePixel(const Picture& from, int x, int y) {
  return from.Inside(x, y) ? from.At(x, y) : kOutside;
}

// The destination is clipped silently, while the source is not: a piece that reaches past its
// picture writes magenta.
void Copy(Picture* to, int x, int y, int w, int h, const Picture& from, int sx, int sy) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (to->Inside(x + i, y + j)) to->At(x + i, y + j) = SourcePixel(from, sx + i, sy + j);
    }
  }
}

// A width or height of zero or less draws nothing, since the loops never reach the divisions.
// Squeezing 31 rows into 18 gives 31 / 36 = 0 for the first row and 35 * 31 / 36 = 30 for the
// last, so both ends of the source are kept.
void Stretch(Picture* to, int x, int y, int w, int h, const Picture& from, int sx, int sy, int sw,
             int sh) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // The source pixel under the destination pixel's centre, as the platform picks it.
      const int fx = sx + (2 * i + 1) * sw / (2 * w), fy = sy + (2 * j + 1) * sh / (2 * h);
      if (to->Inside(x + i, y + j)) to->At(x + i, y + j) = SourcePixel(from, fx, fy);
    }
  }
}

// White in the source (255) leaves the destination as it was and black clears it, so a mark on
// white needs no mask.
void And(Picture* to, int x, int y, int w, int h, const Picture& from, int sx, int sy) {
  // Blended pixels hold fractions, so channels are rounded to whole bytes before their bits are
  // combined.
  auto bits = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!to->Inside(x + i, y + j)) continue;
      Rgb& d = to->At(x + i, y + j);
      const Rgb s = SourcePixel(from, sx + i, sy + j);
      d = Colour(bits(d.r) & bits(s.r), bits(d.g) & bits(s.g), bits(d.b) & bits(s.b));
    }
  }
}

// The end coordinate is excluded here and in VLine, as in Area; callers pass one past the last
// pixel.
void HLine(Picture* p, int x0, int x1, int y, Rgb c) {
  FillRect(p, Area{x0, y, x1, y + 1}, c);
}
void VLine(Picture* p, int x, int y0, int y1, Rgb c) {
  FillRect(p, Area{x, y0, x + 1, y1}, c);
}

const TextStyle kButtonFont{u"Tahoma", 11, 700};

// ---- the controls, as they copy their pictures ----

void PushButton(Picture* p, const Picture& skin, int x, int y, const char16_t* label, int state) {
  // The label gets 14 pixels on either side, which matches the text offset of the raised states
  // below.
  const int width = TextWidth(kButtonFont, label) + 28;
  const int offsets[4] = {0, 30, 60, 90};  // Idle, Up, Down, Disabled
  const int face = offsets[state];
  // A face is 30 pixels wide: its two 10-pixel ends are copied unchanged and its middle 10 are
  // stretched, so the ends keep their shape at any label width.
  Copy(p, x, y, 10, 22, skin, face, 0);
  Stretch(p, x + 10, y, width - 20, 22, skin, face + 10, 0, 10, 22);
  Copy(p, x + width - 10, y, 10, 22, skin, face + 20, 0);
  const Rgb colours[4] = {kNavy, kNavy, kBlue, Grey(225)};
  // The pressed label moves 1 pixel right and 2 down, and the button keeps its size and place.
  const int dx = state == 2 ? 15 : 14, dy = state == 2 ? 5 : 3;
  DrawTextLine(p, x + dx, y + dy, kButtonFont, label, colours[state]);
}

// The order matters: white fill, then straight edges, then corner pieces, which replace the square
// line ends. The corners take up to 7 rows at the top and 6 at the bottom, so a box needs at least
// 13 rows to keep them apart.
void RoundedBox(Picture* p, const Picture& corners, int x, int y, int w, int h) {
  FillRect(p, Area{x, y, x + w, y + h}, kWhite);
  // Each of the four outer lines stops one pixel short of the next, so every corner pixel belongs
  // to exactly one line. The inner four follow the same scheme one pixel further in.
  HLine(p, x, x + w - 1, y, Grey(153));
  VLine(p, x + w - 1, y, y + h - 1, Grey(228));
  HLine(p, x + 1, x + w, y + h - 1, Grey(249));
  VLine(p, x, y + 1, y + h, Grey(143));
  HLine(p, x + 1, x + w - 2, y + 1, Grey(180));
  VLine(p, x + w - 2, y + 1, y + h - 2, Grey(225));
  HLine(p, x + 2, x + w - 1, y + h - 2, Grey(242));
  VLine(p, x + 1, y + 2, y + h - 1, Grey(198));
  Copy(p, x, y, 7, 7, corners, 0, 0);
  Copy(p, x + w - 7, y, 7, 6, corners, 8, 0);
  Copy(p, x + w - 6, y + h - 6, 6, 6, corners, 16, 0);
  Copy(p, x, y + h - 6, 6, 6, corners, 23, 0);
}

void GroupFrame(Picture* p, const Picture& pieces, int x, int y, int w, int height,
                const char16_t* title) {
  // A title pushes the top edge down 6 rows so that the text can straddle it. The scratch picture
  // grows by the same 6, and h - t below is again the caller's height, where the frame ends.
  const int t = title != nullptr ? 6 : 0, h = height + t;
  Picture frame(w, h);
  PaintLined(&frame, Area{0, 0, w, h}, 0);
  Copy(&frame, 0, t, 13, 13, pieces, 0, 0);
  Copy(&frame, w - 13, t, 13, 13, pieces, 0, 14);
  Copy(&frame, 0, h - t - 13, 13, 13, pieces, 0, 28);
  Copy(&frame, w - 13, h - t - 13, 13, 13, pieces, 0, 42);
  // The sides go down in steps of two rows because the ruling alternates; a single stretched row
  // would lose it.
  for (int row = t + 13; row < h - t - 13; row += 2) {
    Copy(&frame, 0, row, 3, 2, pieces, 3, 56);
    Copy(&frame, w - 3, row, 3, 2, pieces, 3, 56);
  }
  // Along a horizontal edge each row has one colour, so one source column, 3 pixels high, is
  // enough to stretch.
  Stretch(&frame, 13, t, w - 26, 3, pieces, 0, 56, 1, 3);
  Stretch(&frame, 13, h - t - 3, w - 26, 3, pieces, 0, 56, 1, 3);
  if (title != nullptr) {
    const TextStyle title_font{u"Tahoma", 12, 700};
    // Repainting the background behind the title breaks the edge there. The patch starts at 12 and
    // is 8 wider than the text, which leaves 4 pixels on either side of it.
    PaintLined(&frame, Area{12, 0, 12 + TextWidth(title_font, title) + 8, 12}, 0);
    DrawTextLine(&frame, 16, 1, title_font, title, kNavy);
  }
  // Only the ring shows: the window is shaped to it.
  for (int fy = 0; fy < height; ++fy) {
    for (int fx = 0; fx < w; ++fx) {
      // The ring is 6 pixels wide at the sides and bottom and 10 deep below t at the top. Pixels
      // in the hole keep what the canvas already shows.
      const bool hole = fx >= 6 && fx < w - 6 && fy >= t + 10 && fy < height - 6;
      if (!hole && p->Inside(x + fx, y + fy)) p->At(x + fx, y + fy) = frame.At(fx, fy);
    }
  }
}

void KeyFace(Picture* p, const Picture& face, int left, int top, int right, int key_height) {
  Stretch(p, left, top, 9, key_height, face, 0, 0, 9, 31);
  // The middle runs one column under the right end, which is drawn last and covers it. For a key
  // 18 wide, the middle is just column 9, and the right end starts at column 9 too.
  Stretch(p, left + 9, top, right - 8 - (left + 9), key_height, face, 12, 0, 1, 31);
  Stretch(p, right - 9, top, 9, key_height, face, 13, 0, 9, 31);
}

void Key(Picture* p, const std::vector<DrawnPicture>& all, int left, int top, int right,
         const char16_t* label, bool down) {
  KeyFace(p, Find(all, down ? 301 : 300), left, top, right, 18);
  // The label of a pressed key moves one pixel right and down.
  const int d = down ? 1 : 0;
  DrawTextLine(p, left + d + 4, top + d + 1, TextStyle{u"Arial", 12, 700}, label, kNavy);
}

void DropDown(Picture* p, const Picture& arrows, int x, int y, int w, const char16_t* text,
              int face, bool enabled) {
  const Rgb frame = enabled ? Grey(192) : Grey(230);
  FillRect(p, Area{x, y, x + w, y + 19}, kWhite);
  HLine(p, x, x + w, y, frame);
  HLine(p, x, x + w, y + 18, frame);
  VLine(p, x, y, y + 19, frame);
  VLine(p, x + w - 1, y, y + 19, frame);
  DrawTextLine(p, x + 3, y + 2, TextStyle{u"Arial", 12, 400}, text, enabled ? kNavy : Grey(230));
  // The arrow goes on after the text, so a long text disappears beneath it. It ends one column
  // before the right border, leaving that line whole.
  Copy(p, x + w - 17, y + 2, 16, 15, arrows, face * 16, 0);
}

// The state combines two flags: 1 is pressed, 2 is checked, 3 is both.
void CheckBox(Picture* p, const Picture& mark, int x, int y, const char16_t* label, int state) {
  const TextStyle font{u"Arial", 12, 400};
  const int w = TextWidth(font, label) + 22;
  // Passing the parity of y puts the ruling on the label's own first row; at the even positions
  // used below this agrees with the canvas.
  PaintLined(p, Area{x, y, x + w, y + 16}, y % 2);
  DrawTextLine(p, x + 20, y, font, label, kNavy);
  FillRect(p, Area{x + 2, y + 2, x + 14, y + 14}, Grey(192));
  FillRect(p, Area{x + 3, y + 3, x + 13, y + 13}, kWhite);
  VLine(p, x + 13, y + 3, y + 14, Grey(222));
  HLine(p, x + 2, x + 14, y + 13, Grey(222));
  if (state == 1 || state == 3) FillRect(p, Area{x + 4, y + 4, x + 12, y + 12}, Grey(192));
  // The mark comes last and is ANDed, so the white or pressed grey inside the box shows through
  // around it.
  if (state >= 2) And(p, x + 3, y + 2, 12, 12, mark, 0, 0);
}

void MessageBox(Picture* p, const std::vector<DrawnPicture>& all, int x, int y, int h,
                int icon_number, int title_state, int close_state, const char16_t* text) {
  const int w = 210;
  // The box is drawn in its own coordinates and copied at the end. Its ruling and button rows
  // therefore match the canvas's only when y is even.
  Picture box(w, h);
  PaintLined(&box, Area{2, 20, w - 2, h - 2}, 0);
  const Picture& bar = Find(all, 810);
  Copy(&box, 2, 0, 5, 20, bar, 2, 0);
  // The stretched column starts at 5, where the left piece has already put the same source column
  // 5, so the join does not show. The right piece then covers the last two stretched columns, 204
  // and 205.
  Stretch(&box, 5, 0, w - 9, 20, bar, 5, 0, 1, 20);
  Copy(&box, w - 6, 0, 4, 20, bar, 3, 0);
  const Rgb title_colours[3] = {Grey(128), kBlue, kBrightBlue};
  DrawTextLine(&box, 22, 4, TextStyle{u"Arial", 11, 400}, u"Verbarium", title_colours[title_state]);
  Copy(&box, 5, 5, 12, 12, Find(all, 850), title_state == 0 ? 0 : 12, 0);
  Copy(&box, w - 25, 4, 19, 14, Find(all, 820), close_state * 19, 0);
  // The blue and white border rings come after the caption bar because they overwrite its top two
  // rows.
  HLine(&box, 0, w, 0, kBlue);
  VLine(&box, 0, 0, h, kBlue);
  HLine(&box, 0, w, h - 1, kBlue);
  VLine(&box, w - 1, 0, h, kBlue);
  HLine(&box, 1, w - 1, 1, kWhite);
  VLine(&box, 1, 1, h - 1, kWhite);
  HLine(&box, 1, w - 1, h - 2, kWhite);
  VLine(&box, w - 2, 1, h - 1, kWhite);
  Copy(&box, 12, 30, 32, 32, Find(all, icon_number), 0, 0);
  DrawTextLine(&box, 54, 26, TextStyle{u"Tahoma", 11, 700}, text, kNavy);
  // Adding h % 2 makes the height even, so the button lands on an odd row: 90 gives 59 and 91
  // gives 61.
  const int button_y = h + h % 2 - 31;
  if (icon_number == 13465) {
    PushButton(&box, Find(all, 4), 45, button_y, u" Yes ", 1);
    PushButton(&box, Find(all, 4), 115, button_y, u" No ", 2);
  } else {
    PushButton(&box, Find(all, 4), 80, button_y, u" OK ", 1);
  }
  CopyArea(box, Area{0, 0, w, h}, p, x, y);
}

void ChoiceList(Picture* p, const std::vector<DrawnPicture>& all, int x, int y) {
  Picture list(208, 90);
  const Picture& bullets = Find(all, 16000);
  const Picture& icons = Find(all, 7101);
  const char16_t* texts[5] = {u"the red one", u"a blue sky over the..", u"green",
                              u"yellow flowers in a fi..", u"orange"};
  const int faces[5] = {17, 34, 17, 17, 17};
  const TextStyle font{u"Tahoma", 14, 400};
  // Rows are 18 pixels high, and five of them fill the 90 of the list. Row 1 is the highlighted
  // one: brighter, moved by one pixel and with another bullet face.
  for (int r = 0; r < 5; ++r) {
    const Rgb colour = r == 1 ? kBrightBlue : kNavy;
    const int d = r == 1 ? 1 : 0;
    DrawTextLine(&list, 22 + d, 18 * r + d, font, texts[r], colour);
    Copy(&list, 0, 2 + 18 * r, 17, 16, bullets, faces[r], 0);
  }
  // These two marks stand at the right of rows 1 and 3, whose texts end in dots. They are the
  // third and fourth 9-pixel faces of the picture.
  Copy(&list, 192, 18 * 1 + 7, 9, 8, icons, 18, 0);
  Copy(&list, 192, 18 * 3 + 7, 9, 8, icons, 27, 0);
  CopyArea(list, Area{0, 0, 208, 90}, p, x, y);
}

}  // namespace

// ---- the sheets ----

Picture MakeContactSheet(const std::vector<DrawnPicture>& pictures) {
  constexpr int kZoom = 4, kGap = 12, kMaxWidth = 1100;
  const TextStyle label_font{u"Tahoma", 11, 700};
  // Lay the enlarged pictures out in rows, each under a label line.
  struct Placed {
    int x, y;
  };
  // Positions are worked out first because the sheet's size must be known before it is created.
  // Entry i belongs to pictures[i].
  std::vector<Placed> placed;
  int x = kGap, y = kGap, row_height = 0, sheet_width = 0;
  const int label_height = LineHeight(label_font) + 2;
  for (const DrawnPicture& p : pictures) {
    const int w = p.picture.width * kZoom, h = p.picture.height * kZoom + label_height;
    const int label_width = 230;
    const int cell_width = std::max(w, label_width);
    // The test on x keeps a picture wider than the sheet limit from opening an empty row: it stays
    // at the left and widens the sheet. Cells of the minimum width start at 12, 254, 496 and 738;
    // a fifth would end at 980 + 230 = 1210, so it wraps.
    if (x + cell_width > kMaxWidth && x > kGap) {
      x = kGap;
      y += row_height + kGap;
      row_height = 0;
    }
    placed.push_back({x, y});
    x += cell_width + kGap;
    row_height = std::max(row_height, h);
    // x already includes the gap after the cell, so the sheet gets its right margin from it.
    sheet_width = std::max(sheet_width, x);
  }
  Picture sheet(sheet_width, y + row_height + kGap, Colour(150, 152, 160));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const DrawnPicture& p = pictures[i];
    const std::string label =
        std::string(p.source->library == LibraryName::kControls ? "ag " : "picmain ") +
        std::to_string(p.source->number) + ": " + p.source->what + " (" +
        std::to_string(p.picture.width) + " x " + std::to_string(p.picture.height) + ")";
    // Characters are widened one by one, which is right only for ASCII; the descriptions must keep
    // to that.
    const std::u16string label16(label.begin(), label.end());
    DrawTextLine(&sheet, placed[i].x, placed[i].y, label_font, label16.c_str(), kWhite);
    const Picture zoomed = Zoom(p.picture, kZoom);
    CopyArea(zoomed, Area{0, 0, zoomed.width, zoomed.height}, &sheet, placed[i].x,
             placed[i].y + label_height);
  }
  return sheet;
}

Picture MakeAssemblyPreview(const std::vector<DrawnPicture>& all) {
  Picture canvas(480, 400);
  // Ruling starts at row 0, so ruled pieces placed on the canvas must keep its parity: the message
  // boxes and group frames below have even y.
  PaintLined(&canvas, Area{0, 0, 480, 400}, 0);
  const Picture& skin = Find(all, 4);

  // Buttons stand on odd rows.
  PushButton(&canvas, skin, 8, 9, u"Find", 1);
  PushButton(&canvas, skin, 60, 9, u"Review Words", 0);
  PushButton(&canvas, skin, 160, 9, u"Next", 2);
  PushButton(&canvas, skin, 8, 39, u"Close", 3);
  PushButton(&canvas, skin, 70, 39, u"Typing Exercise", 1);
  PushButton(&canvas, skin, 182, 39, u"", 1);

  // Speaker faces 0 to 3, on odd rows.
  for (int face = 0; face < 4; ++face) {
    Copy(&canvas, 10 + 30 * face, 69, 19, 14, Find(all, 501 + face), 0, 0);
  }
  Copy(&canvas, 140, 65, 193 - 140, 30, Find(all, 900), 0, 0);  // a strip of the key map

  DropDown(&canvas, Find(all, 7200), 8, 96, 175, u"Colours and Shapes", 0, true);
  DropDown(&canvas, Find(all, 7200), 8, 118, 175, u"With Word", 1, true);
  DropDown(&canvas, Find(all, 7200), 8, 140, 110, u"After Meaning (Last)", 0, false);

  CheckBox(&canvas, Find(all, 400), 10, 164, u"Display word bits", 0);
  CheckBox(&canvas, Find(all, 400), 130, 164, u"Checked", 2);
  CheckBox(&canvas, Find(all, 400), 10, 182, u"Pressed", 1);
  CheckBox(&canvas, Find(all, 400), 130, 182, u"Checked, pressed", 3);

  RoundedBox(&canvas, Find(all, 620), 8, 202, 110, 40);
  RoundedBox(&canvas, Find(all, 620), 126, 203, 60, 31);
  // At 14 rows, the corners leave a single row of straight edge between them on the right and
  // left.
  RoundedBox(&canvas, Find(all, 620), 194, 202, 40, 14);

  // A keyboard's top row start and bottom row, on white.
  FillRect(&canvas, Area{4, 250, 217, 327}, kWhite);
  // Keys are 18 wide at a pitch of 19, leaving one column of white between them. The bottom row is
  // 57 = 3 * 19 lower, as if two more rows lay between.
  const char16_t* letters[6] = {u"q", u"w", u"e", u"r", u"t", u"y"};
  for (int c = 0; c < 6; ++c)
    Key(&canvas, all, 4 + 19 * c + 4, 251, 4 + 19 * c + 22, letters[c], c == 2);
  Key(&canvas, all, 4 + 1, 251 + 57, 4 + 39, u"Shift", false);
  Key(&canvas, all, 4 + 61, 251 + 57, 4 + 143, u"Space", true);
  Key(&canvas, all, 4 + 166, 251 + 57, 4 + 211, u"Enter", false);
  Key(&canvas, all, 4 + 42, 251 + 57, 4 + 60, u"'", false);

  // One box has an even height and the other an odd one, so both cases of the button row rounding
  // appear.
  MessageBox(&canvas, all, 262, 8, 90, 13465, 0, 0, u"Reset the scores?");
  MessageBox(&canvas, all, 262, 106, 91, 13466, 1, 1, u"Word File added.");
  ChoiceList(&canvas, all, 262, 206);
  GroupFrame(&canvas, Find(all, 7000), 250, 300, 214, 45, nullptr);
  GroupFrame(&canvas, Find(all, 7000), 250, 348, 220, 51, u"About Verbarium");
  return Zoom(canvas, 3);
}

}  // namespace picgen
