// picgen: draws every picture of the two resource libraries.
//
//   picgen OUTPUT_DIR
//
// writes OUTPUT_DIR/ag/<number>.png and OUTPUT_DIR/picmain/<number>.png (removing any other
// PNG files there, so that respack packs exactly these), and two sheets to look at:
// OUTPUT_DIR/contact_sheet.png (every picture, 4 times enlarged) and
// OUTPUT_DIR/assembly_preview.png (the pieces put together the way the controls do it);
// and the program's icon for the desktop's icon theme, OUTPUT_DIR/icons/<N>x<N>/verbarium.png
// and OUTPUT_DIR/icons/scalable/verbarium.svg, with OUTPUT_DIR/icon_sheet.png to look at;
// and the web app's, OUTPUT_DIR/icons/web/verbarium-<N>.png (the tile),
// verbarium-maskable-<N>.png (full bleed, for the system's own shape) and
// apple-touch-icon.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "desktop_icon.h"
#include "output.h"
#include "pictures.h"
#include "preview.h"

namespace fs = std::filesystem;

namespace picgen {

// The table that drives the whole run: main draws and saves the entries in this order, and the two
// sheets receive them in the same order. Library and number together make the output path, so each
// pair must be unique; two entries sharing one would name the same file. Adding a picture means a
// drawing function without parameters and a row here.
const std::vector<PictureSource>& AllPictures() {
  // Built on the first call and kept until the program ends, so references and pointers to its
  // entries stay valid. DrawnPicture relies on this, since it holds only a pointer to its source.
  static const std::vector<PictureSource> pictures = {
      {LibraryName::kControls, 4, "push button skin", DrawPushButtonSkin},
      {LibraryName::kControls, 300, "key face, up", DrawKeyUpFace},
      {LibraryName::kControls, 301, "key face, down", DrawKeyDownFace},
      {LibraryName::kControls, 400, "check mark", DrawCheckMark},
      {LibraryName::kControls, 501, "speaker face 0", DrawSpeakerFace0},
      {LibraryName::kControls, 502, "speaker face 1", DrawSpeakerFace1},
      {LibraryName::kControls, 503, "speaker face 2", DrawSpeakerFace2},
      {LibraryName::kControls, 504, "speaker face 3", DrawSpeakerFace3},
      {LibraryName::kControls, 620, "rounded frame corners", DrawFrameCorners},
      {LibraryName::kControls, 810, "caption bar", DrawCaptionBar},
      {LibraryName::kControls, 820, "close box", DrawCloseBox},
      {LibraryName::kControls, 850, "caption icon", DrawCaptionIcon},
      {LibraryName::kControls, 900, "key map", DrawKeyMap},
      {LibraryName::kControls, 7000, "group frame pieces", DrawGroupFrame},
      {LibraryName::kControls, 7101, "info icons", DrawInfoIcons},
      {LibraryName::kControls, 7200, "drop-down arrows", DrawDropDownArrows},
      {LibraryName::kPictures, 100, "program icon", DrawProgramIcon64},
      {LibraryName::kPictures, 13465, "question icon", DrawQuestionIcon},
      {LibraryName::kPictures, 13466, "notice icon", DrawNoticeIcon},
      {LibraryName::kPictures, 16000, "choice bullets", DrawChoiceBullets},
  };
  return pictures;
}

}  // namespace picgen

namespace {

// An emptied folder for one library's pictures.
bool PrepareFolder(const fs::path& folder) {
  std::error_code error;
  // A folder that already exists is no error here, so repeated runs into the same output directory
  // work.
  fs::create_directories(folder, error);
  if (error) return false;
  // If the folder cannot be opened, the iterator starts at its end: the loop is skipped and the
  // error reaches the return below.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // The comparison is exact, so files with another extension, even ".PNG", stay. Without the
    // removal, a number dropped from the table would leave its old picture behind.
    if (entry.path().extension() == ".png") fs::remove(entry.path(), error);
  }
  return !error;
}

}  // namespace

// Returns 2 for wrong usage, 1 at the first folder or file that fails, and 0 when everything is
// written. Files written before a failure stay in place.
int main(int argc, char** argv) {
  using namespace picgen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: picgen OUTPUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path folders[2] = {out / "ag", out / "picmain"};
  // Both folders are emptied before anything is drawn.
  for (const fs::path& folder : folders) {
    if (!PrepareFolder(folder)) {
      std::fprintf(stderr, "picgen: cannot prepare %s\n", folder.c_str());
      return 1;
    }
  }
  std::vector<DrawnPicture> drawn;
  for (const PictureSource& source : AllPictures()) {
    DrawnPicture picture{&source, source.draw()};
    // Everything but kControls goes to the second folder: kPictures with number 13465 becomes
    // picmain/13465.png. A third library would need its own folder and a wider choice here.
    const fs::path& folder = folders[source.library == LibraryName::kControls ? 0 : 1];
    const fs::path file = folder / (std::to_string(source.number) + ".png");
    if (!SavePicture(picture.picture, file.string())) {
      std::fprintf(stderr, "picgen: cannot write %s\n", file.c_str());
      return 1;
    }
    // Must follow the save, because the move takes the pixels out of the local picture. The
    // collected pictures feed both sheets at the end.
    drawn.push_back(std::move(picture));
  }
  std::vector<DesktopIcon> icons;
  for (int size : kDesktopIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = out / "icons" / name;
    // Stored before saving, so that back() below is this size's icon; the whole list is needed
    // again for the icon sheet.
    icons.push_back(DrawDesktopIcon(size));
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !SavePicture(icons.back().colour, icons.back().alpha,
                              (folder / "verbarium.png").string())) {
      std::fprintf(stderr, "picgen: cannot write the %s icon into %s\n", name.c_str(), out.c_str());
      return 1;
    }
  }
  // Not tested at once: the loop over web_icons checks it before each save, so a folder failure is
  // reported under the first icon's name. The list always holds the touch icon, so the check
  // always runs.
  std::error_code error;
  const fs::path web = out / "icons" / "web";
  fs::create_directories(web, error);
  std::vector<std::pair<DesktopIcon, std::string>> web_icons;
  for (int size : kWebIconSizes) {
    const std::string number = std::to_string(size);
    web_icons.push_back({DrawDesktopIcon(size), "verbarium-" + number + ".png"});
    web_icons.push_back({DrawFullBleedIcon(size), "verbarium-maskable-" + number + ".png"});
  }
  web_icons.push_back({DrawFullBleedIcon(kTouchIconSize), "apple-touch-icon.png"});
  for (const auto& [icon, name] : web_icons) {
    if (error || !SavePicture(icon.colour, icon.alpha, (web / name).string())) {
      std::fprintf(stderr, "picgen: cannot write %s into %s\n", name.c_str(), web.c_str());
      return 1;
    }
  }
  fs::create_directories(out / "icons" / "scalable", error);
  // Evaluated left to right: a folder error skips both writes, and a failed SVG skips the sheet.
  // The sheet shows the desktop sizes only, not the web icons.
  if (error ||
      !SaveText(DesktopIconSvg(), (out / "icons" / "scalable" / "verbarium.svg").string()) ||
      !SavePicture(MakeIconSheet(icons), (out / "icon_sheet.png").string())) {
    std::fprintf(stderr, "picgen: cannot write the scalable icon or the icon sheet into %s\n",
                 out.c_str());
    return 1;
  }
  if (!SavePicture(MakeContactSheet(drawn), (out / "contact_sheet.png").string()) ||
      !SavePicture(MakeAssemblyPreview(drawn), (out / "assembly_preview.png").string())) {
    std::fprintf(stderr, "picgen: cannot write the sheets into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
