// The pictures of the two resource libraries, each drawn by a function of its own. The
// sizes and face layouts are those the controls copy from: see the comment of each drawing
// function for where its faces land.
#pragma once

#include <vector>

#include "paint.h"

namespace picgen {

enum class LibraryName { kControls, kPictures };  // "ag.dll", "picmain.dll"

struct PictureSource {
  LibraryName library;
  int number;
  const char* what;
  Picture (*draw)();
};

// Every picture of both libraries, in number order within each library.
const std::vector<PictureSource>& AllPictures();

// ---- button_pictures.cpp ----
Picture DrawPushButtonSkin();  // 4
Picture DrawKeyUpFace();       // 300, 301
Picture DrawKeyDownFace();
Picture DrawSpeakerFace0();  // 501 ... 504
Picture DrawSpeakerFace1();
Picture DrawSpeakerFace2();
Picture DrawSpeakerFace3();
Picture DrawDropDownArrows();  // 7200

// ---- frame_pictures.cpp ----
Picture DrawFrameCorners();  // 620
Picture DrawCaptionBar();    // 810
Picture DrawCloseBox();      // 820
Picture DrawCaptionIcon();   // 850
Picture DrawGroupFrame();    // 7000

// ---- mark_pictures.cpp ----
Picture DrawCheckMark();      // 400
Picture DrawInfoIcons();      // 7101
Picture DrawQuestionIcon();   // 13465
Picture DrawNoticeIcon();     // 13466
Picture DrawChoiceBullets();  // 16000

// ---- icon_picture.cpp ----
// The program's icon at any square size; the library holds the 64 x 64 one (100).
Picture DrawProgramIcon(int size);
Picture DrawProgramIcon64();  // 100

// ---- key_map_picture.cpp ----
Picture DrawKeyMap();  // 900

// Shared by the caption bar and the pictures drawn on it: the bar's colour at a row.
Rgb CaptionBarColour(float y);

}  // namespace picgen
