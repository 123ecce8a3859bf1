// The open-file dialog: a full-screen popup below the title bar listing the matching files
// of "\My Documents" in a report list, with its own "OK" and "Cancel" buttons. Modal in the
// handheld's way: the owner is disabled while the dialog pumps messages itself.
//
// Sections: layout; painting; the list's notifications (texts, colours, taps); the
// dialog's own buttons; the procedure; creation and the modal loop; the public call.
#include "platform/shell/open_file_dialog.h"

#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/shell/chrome.h"
#include "platform/shell/file_arrivals.h"
#include "platform/shell/open_file_search.h"
#include "platform/text.h"
#include "platform/ui/modal.h"
#include "platform/widgets/control_drawing.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/report_list.h"

namespace pf {
namespace {

constexpr int kListId = 1;
// The longest time between two taps on the same row that still counts as choosing the file.
constexpr uint32_t kDoubleTapMs = 500;

// Layout, in the dialog's client coordinates.
constexpr int kHeaderRule = 24;
// The filter line lies between the header rule and the list's frame, which starts at kCaptionTop;
// the captions fill the top of that frame.
constexpr int kFilterTop = 30;
constexpr int kCaptionTop = 48;
constexpr int kCaptionHeight = 16;
constexpr int kSideMargin = 5;
constexpr int kButtonWidth = 68;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 8;
constexpr int kButtonsBottomMargin = 7;

constexpr Color kNavy = Rgb(0, 0, 128);
constexpr Color kRuleLight = Rgb(150, 170, 220);
constexpr Color kLabelGrey = Rgb(110, 110, 120);
constexpr Color kCaptionBand = Rgb(232, 235, 244);
constexpr Color kListFrame = Rgb(168, 174, 192);
constexpr Color kFolderText = Rgb(120, 120, 132);
constexpr Color kDisabledFrame = Rgb(200, 200, 206);

enum class Answer { kPending, kOk, kCancel };
enum class DialogButton { kNone, kOk, kCancel };

// The state of one open dialog, on the stack of ShowOpenFileDialog. The window holds a pointer to
// it as its window data, and the paint, list and stylus handlers all work on it.
struct Dialog {
  // The caller's record. Finish writes the path and name into it on OK; a cancelled dialog leaves
  // them as they were.
  OpenFileRequest* request = nullptr;
  Window* window = nullptr;
  Window* list = nullptr;
  // Filled before the list is created and not changed while it is open, so a row number in the
  // list is also an index here.
  std::vector<OpenableFile> files;
  std::u16string filter;
  Font* header_font = nullptr;
  Font* label_font = nullptr;
  Font* name_font = nullptr;
  Font* folder_font = nullptr;
  Font* button_font = nullptr;
  // An index into files, or -1 for none; OK is disabled while it is negative.
  int selection = -1;
  Answer answer = Answer::kPending;
  // Kept beside answer because RunModal waits on the address of a bool. Finish sets both.
  bool answered = false;  // answer is no longer kPending
  // The button the stylus went down on, held until it is lifted; pressed_inside tells whether the
  // stylus is over it now.
  DialogButton pressed = DialogButton::kNone;
  bool pressed_inside = false;
  int last_click_row = -1;
  uint32_t last_click_time = 0;
};

// The frame ends 6 pixels above the buttons: a client area of 240 by 268 gives left 5, top 48,
// right 235 and bottom 268 - 7 - 24 - 6 = 231.
Rect ListFrame(const Rect& client) {
  int bottom = client.bottom - kButtonsBottomMargin - kButtonHeight - 6;
  return Rect{kSideMargin, kCaptionTop, client.right - kSideMargin, bottom};
}

Rect ListArea(const Rect& client) {
  Rect frame = ListFrame(client);
  // Inside the one-pixel border and below the captions. The frame of 5, 48, 235, 231 leaves the
  // list 6, 64, 234, 230, so it does not cover what the dialog paints around it.
  return Rect{frame.left + 1, frame.top + kCaptionHeight, frame.right - 1, frame.bottom - 1};
}

Rect ButtonRect(const Rect& client, DialogButton button) {
  int top = client.bottom - kButtonsBottomMargin - kButtonHeight;
  // Laid out from the right: in a width of 240, Cancel starts at 240 - 5 - 3 - 68 = 164 and OK at
  // 164 - 8 - 68 = 88.
  int cancel_left = client.right - kSideMargin - 3 - kButtonWidth;
  int left =
      button == DialogButton::kCancel ? cancel_left : cancel_left - kButtonGap - kButtonWidth;
  return MakeRect(left, top, kButtonWidth, kButtonHeight);
}

bool ButtonEnabled(const Dialog& dialog, DialogButton button) {
  return button == DialogButton::kCancel || dialog.selection >= 0;
}

// Looks only at position; a disabled OK is found too, so the stylus handlers ask ButtonEnabled
// themselves.
DialogButton ButtonAt(const Dialog& dialog, int x, int y) {
  Rect client = GetClientRect(dialog.window);
  for (DialogButton button : {DialogButton::kOk, DialogButton::kCancel})
    if (ButtonRect(client, button).Contains(x, y)) return button;
  return DialogButton::kNone;
}

int NameColumnWidth(int list_width) {
  // The scroll bar's width is set aside first, then the names get 58 percent: with 200 pixels left
  // over, 116. Both the captions and the list's columns use this, which keeps them in line.
  return (list_width - kScrollBarWidth) * 58 / 100;
}

void Finish(Dialog* dialog, Answer answer) {
  if (answer == Answer::kOk) {
    // OK without a valid row does nothing and the dialog stays open, so an OK answer means that
    // the request has been filled in.
    if (dialog->selection < 0 || dialog->selection >= int(dialog->files.size())) return;
    const OpenableFile& file = dialog->files[size_t(dialog->selection)];
    TextCopy(dialog->request->path, kMaxPath, file.Path().c_str());
    TextCopy(dialog->request->file_name, kMaxPath, file.name.c_str());
  }
  // The answer is stored before the flag that ends the wait.
  dialog->answer = answer;
  dialog->answered = true;
}

// ---- painting ----

void PaintButton(Canvas* c, const Dialog& dialog, DialogButton button, const char16_t* label) {
  Rect rect = ButtonRect(GetClientRect(dialog.window), button);
  bool enabled = ButtonEnabled(dialog, button);
  // Filled only while the stylus is over the button it went down on; sliding off shows that
  // lifting there will not count.
  bool down = dialog.pressed == button && dialog.pressed_inside;
  SelectPen(c, SolidPen(enabled ? kNavy : kDisabledFrame));
  SelectBrush(c, SolidBrush(down ? kNavy : kWhite));
  DrawRoundRect(c, rect.left, rect.top, rect.right, rect.bottom, 8, 8);
  SelectFont(c, dialog.button_font);
  SetTextColor(c, !enabled ? widgets::kGreyedText : down ? kWhite : kNavy);
  Size size = MeasureText(c, label);
  DrawText(c, rect.left + (rect.Width() - size.width) / 2,
           rect.top + (rect.Height() - size.height) / 2, label);
}

void OnPaint(Dialog* dialog) {
  Rect invalid;
  Canvas* c = BeginPaint(dialog->window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(dialog->window);
  FillRect(c, client, kWhiteBrush);
  SetBackgroundMode(c, BackgroundMode::kTransparent);

  // Header: "Open" over a two-tone rule, then the filter.
  SelectFont(c, dialog->header_font);
  SetTextColor(c, kNavy);
  DrawText(c, 8, (kHeaderRule - widgets::LineHeight(dialog->header_font)) / 2 + 1, u"Open");
  DrawHorizontalLine(c, 0, client.right, kHeaderRule, kNavy);
  DrawHorizontalLine(c, 0, client.right, kHeaderRule + 1, kRuleLight);
  SelectFont(c, dialog->label_font);
  SetTextColor(c, kLabelGrey);
  DrawText(c, 8, kFilterTop, u"Type:");
  SetTextColor(c, kBlack);
  // Starts at 44, after the label, and leaves 8 pixels on the right: a client width of 240 gives
  // 188, ending at 232.
  widgets::DrawFittedText(c, 44, kFilterTop, client.right - 52, dialog->filter.c_str());

  // The list's frame and its column captions.
  Rect frame = ListFrame(client);
  widgets::DrawFrame(c, frame, kListFrame);
  // Ends at frame.top + kCaptionHeight, exactly where ListArea begins, so the list window follows
  // without a gap.
  Rect band{frame.left + 1, frame.top + 1, frame.right - 1, frame.top + kCaptionHeight};
  FillRect(c, band, SolidBrush(kCaptionBand));
  DrawHorizontalLine(c, band.left, band.right, band.bottom - 1, kListFrame);
  SetTextColor(c, kLabelGrey);
  int caption_y = band.top + (band.Height() - widgets::LineHeight(dialog->label_font)) / 2;
  // The band and the list share the same left edge, so this width puts the dividing line on the
  // border between the list's two columns.
  int name_width = NameColumnWidth(ListArea(client).Width());
  DrawText(c, band.left + 3, caption_y, u"Name");
  DrawVerticalLine(c, band.left + name_width, band.top + 2, band.bottom - 2, kListFrame);
  DrawText(c, band.left + name_width + 4, caption_y, u"Folder");
  // CreateDialogWindows hides the list when there are no files; otherwise the child window would
  // lie over this note.
  if (dialog->files.empty()) {
    Rect area = ListArea(client);
    SetTextColor(c, kLabelGrey);
    // Says where it looked: the files of the desktop's other folders are not the device's.
    const Rect note{area.left + 8, area.top + 10, area.right - 8, area.bottom};
    DrawTextInRect(c, note, u"No matching files in My Documents or its folders.", -1,
                   kTextWordWrap | kTextClip);
  }

  PaintButton(c, *dialog, DialogButton::kOk, u"OK");
  PaintButton(c, *dialog, DialogButton::kCancel, u"Cancel");
  EndPaint(dialog->window, c);
}

void RepaintButtons(Dialog* dialog) {
  Rect client = GetClientRect(dialog->window);
  // One rectangle around both buttons, since a tap in the list can change how OK looks and a press
  // can change either one. The list is left out of the repaint.
  Rect both =
      UnionRects(ButtonRect(client, DialogButton::kOk), ButtonRect(client, DialogButton::kCancel));
  InvalidateRect(dialog->window, &both, false);
}

// ---- the list's notifications ----

intptr_t OnNotify(Dialog* dialog, const NotifyHeader* header) {
  // The codes below belong to the report list, and the casts rely on its records, so a
  // notification from any other window is dropped.
  if (header == nullptr || header->from != dialog->list) return 0;
  switch (header->code) {
    case kReportGetText: {
      auto* request = reinterpret_cast<const ReportTextRequest*>(header);
      if (request->item < 0 || request->item >= int(dialog->files.size())) return 0;
      const OpenableFile& file = dialog->files[size_t(request->item)];
      // Rows are inserted without text, and the list asks for it here: column 0 is the file's
      // name, any other column its folder in the form shown to the user.
      std::u16string text = request->subitem == 0 ? file.name : ShownFolderName(file.folder);
      if (request->buffer != nullptr && request->capacity > 0)
        TextCopy(request->buffer, size_t(request->capacity), text.c_str());
      return 0;
    }
    case kReportDrawSubitem: {
      // The reply goes back in the notification's own record, which arrives through a const
      // header; hence the cast.
      auto* draw =
          const_cast<ReportSubitemDraw*>(reinterpret_cast<const ReportSubitemDraw*>(header));
      draw->text_color = draw->subitem == 0 ? kBlack : kFolderText;
      draw->font = draw->subitem == 0 ? dialog->name_font : dialog->folder_font;
      return 0;
    }
    case kReportClick: {
      auto* click = reinterpret_cast<const ReportItemNotify*>(header);
      uint32_t now = GetTickCount();
      // A tap on row 3 at 1000 and another at 1400 are 400 ms apart and count as double. The
      // unsigned subtraction stays right when the tick count wraps round, and item >= 0 keeps taps
      // off the rows from matching the initial -1.
      bool double_tap = click->item >= 0 && click->item == dialog->last_click_row &&
                        now - dialog->last_click_time <= kDoubleTapMs;
      // Set before Finish, which reads the chosen file through it. A negative item clears the
      // selection and so disables OK.
      dialog->selection = click->item;
      dialog->last_click_row = click->item;
      dialog->last_click_time = now;
      RepaintButtons(dialog);
      if (double_tap) Finish(dialog, Answer::kOk);
      return 0;
    }
    default:
      return 0;
  }
}

// ---- the dialog's own buttons ----

void OnStylusDown(Dialog* dialog, int x, int y) {
  DialogButton button = ButtonAt(*dialog, x, y);
  // A press on a disabled OK is ignored altogether: no capture, and nothing is drawn as pressed.
  if (button == DialogButton::kNone || !ButtonEnabled(*dialog, button)) return;
  dialog->pressed = button;
  dialog->pressed_inside = true;
  SetCapture(dialog->window);
  RepaintButtons(dialog);
}

void OnStylusMove(Dialog* dialog, int x, int y) {
  if (dialog->pressed == DialogButton::kNone) return;
  bool inside = ButtonAt(*dialog, x, y) == dialog->pressed;
  // Repaints only when the stylus crosses the button's edge, not on every move.
  if (inside == dialog->pressed_inside) return;
  dialog->pressed_inside = inside;
  RepaintButtons(dialog);
}

void OnStylusUp(Dialog* dialog, int x, int y) {
  DialogButton pressed = dialog->pressed;
  if (pressed == DialogButton::kNone) return;
  // Cleared before the repaint and before any return below, so the button is released whether or
  // not the press counts.
  dialog->pressed = DialogButton::kNone;
  if (GetCapture() == dialog->window) ReleaseCapture();
  RepaintButtons(dialog);
  // The lift must be over the same button as the press; sliding from OK to Cancel chooses neither.
  if (ButtonAt(*dialog, x, y) != pressed || !ButtonEnabled(*dialog, pressed)) return;
  Finish(dialog, pressed == DialogButton::kOk ? Answer::kOk : Answer::kCancel);
}

void OnKeyDown(Dialog* dialog, int key) {
  // Return without a selected row is ignored, the same rule that disables OK.
  if (key == kKeyReturn && dialog->selection >= 0) Finish(dialog, Answer::kOk);
  if (key == 0x1B) Finish(dialog, Answer::kCancel);  // Escape
}

intptr_t DialogProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgCreate) {
    auto* dialog = static_cast<Dialog*>(reinterpret_cast<const CreateInfo*>(lparam)->create_param);
    dialog->window = window;
    // From here on, messages find the Dialog through the window data; until then, and again after
    // kMsgDestroy, they go to the default procedure.
    SetWindowData(window, dialog);
    return 0;
  }
  auto* dialog = static_cast<Dialog*>(GetWindowData(window));
  if (dialog == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  int x = PointParamX(lparam), y = PointParamY(lparam);
  switch (message) {
    case kMsgPaint:
      OnPaint(dialog);
      return 0;
    case kMsgNotify:
      return OnNotify(dialog, reinterpret_cast<const NotifyHeader*>(lparam));
    case kMsgStylusDown:
      OnStylusDown(dialog, x, y);
      return 0;
    case kMsgStylusMove:
      OnStylusMove(dialog, x, y);
      return 0;
    case kMsgStylusUp:
      OnStylusUp(dialog, x, y);
      return 0;
    case kMsgKeyDown:
      OnKeyDown(dialog, int(wparam));
      return 0;
    case kMsgClose:
      Finish(dialog, Answer::kCancel);
      return 0;
    case kMsgDestroy:
      // Destroyed from outside (its owner went): the dialog ends as cancelled.
      if (dialog->answer == Answer::kPending) Finish(dialog, Answer::kCancel);
      // An answer already given is kept, because the ordinary DestroyWindow after OK passes
      // through here too. The cleared pointer tells ShowOpenFileDialog that no window is left to
      // destroy.
      dialog->window = nullptr;
      dialog->list = nullptr;
      SetWindowData(window, nullptr);
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

void CreateFonts(Dialog* dialog) {
  dialog->header_font = CreateFont(u"Tahoma", 13, kWeightBold);
  dialog->label_font = CreateFont(u"Tahoma", 11, kWeightNormal);
  dialog->name_font = CreateFont(u"Tahoma", 12, kWeightNormal);
  dialog->folder_font = CreateFont(u"Tahoma", 11, kWeightNormal);
  dialog->button_font = CreateFont(u"Tahoma", 12, kWeightBold);
}

void DeleteFonts(Dialog* dialog) {
  // Run after the windows are gone, since the dialog and its list draw with these fonts; one that
  // could not be created is skipped.
  for (Font* font : {dialog->header_font, dialog->label_font, dialog->name_font,
                     dialog->folder_font, dialog->button_font})
    if (font != nullptr) DeleteFont(font);
}

// Returns true with the dialog shown, or false with no window left behind. The files and fonts
// must be ready before the call.
bool CreateDialogWindows(Dialog* dialog, Window* owner) {
  WindowClass window_class;
  window_class.name = kOpenFileDialogClass;
  window_class.procedure = DialogProc;
  RegisterWindowClass(window_class);
  RegisterReportListClass();

  Size screen = GetScreenSize();
  Window* window =
      CreateWindow(kOpenFileDialogClass, u"Open", kStylePopup | kStyleTopmost, 0, kTitleBarHeight,
                   screen.width, screen.height - kTitleBarHeight, owner, dialog);
  if (window == nullptr) return false;
  Rect area = ListArea(GetClientRect(window));
  dialog->list =
      CreateWindow(kReportListClass, u"",
                   kStyleChild | kStyleVisible | kReportNoHeader | kReportShowSelectionAlways,
                   area.left, area.top, area.Width(), area.Height(), window);
  if (dialog->list == nullptr) {
    // Takes the half-made dialog down again; its kMsgDestroy records a cancel and clears
    // dialog->window.
    DestroyWindow(window);
    return false;
  }
  SetWindowId(dialog->list, kListId);
  // Redrawing is off while the columns and rows go in, so a long list is not repainted for each
  // insertion.
  ReportListSetRedraw(dialog->list, false);
  ReportListSetFont(dialog->list, dialog->name_font);
  ReportListSetFullRowSelect(dialog->list, true);
  int name_width = NameColumnWidth(area.Width());
  ReportListInsertColumn(dialog->list, 0, name_width);
  // The second column takes all the rest, including the strip that NameColumnWidth set aside for
  // the scroll bar, so the two together fill the list.
  ReportListInsertColumn(dialog->list, 1, area.Width() - name_width);
  // A row gets only its index; its texts are fetched later through kReportGetText.
  for (size_t i = 0; i < dialog->files.size(); ++i)
    ReportListInsertItem(dialog->list, int(i));
  ReportListSetRedraw(dialog->list, true);
  if (dialog->files.empty()) ShowWindow(dialog->list, false);
  ShowWindow(window, true);
  SetForegroundWindow(window);
  UpdateWindow(window);
  return true;
}

// Until the dialog is answered or gone; the program asked to end answers it as Cancel.
void WaitForAnswer(Dialog* dialog) {
  // Any end other than kDone means that no answer was waited out, so the answer is set to cancel
  // directly and the caller gets false.
  if (RunModal(&dialog->answered, dialog->window) != ModalEnd::kDone) {
    dialog->answer = Answer::kCancel;
  }
}

bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  auto lower = [](char16_t unit) {
    // Folds only the letters A to Z: "A.TXT" equals "a.txt", but accented capitals differ from
    // their small forms.
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
  };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// True when the file exists and its name matches the pattern, as the dialog would list it.
bool Listable(const std::u16string& path, const char16_t* pattern) {
  const size_t slash = path.rfind(u'\\');
  if (slash == std::u16string::npos) return false;
  // The folder part keeps its backslash and the pattern replaces the name: "\My Documents\a.txt"
  // with "*.txt" searches "\My Documents\*.txt". Without a pattern, every name is searched.
  const std::u16string search = path.substr(0, slash + 1) + (pattern != nullptr ? pattern : u"*");
  FindData found;
  FindHandle* handle = FindFirstFile(search.c_str(), &found);
  bool listed = false;
  // FindFirstFile has already filled in the first result, so it is tested before FindNextFile is
  // called. The loop ends at the first match and does not run at all without a handle.
  for (bool more = handle != nullptr; more && !listed; more = FindNextFile(handle, &found)) {
    listed = !found.is_folder && SameNameIgnoringCase(found.name, path.substr(slash + 1));
  }
  if (handle != nullptr) FindClose(handle);
  return listed;
}

// A file brought in from outside is chosen for the user: no dialog is shown for it.
bool TakeOfferedFile(OpenFileRequest* request) {
  std::u16string path;
  if (!TakeFileChosenInAdvance(&path)) return false;
  // A path of kMaxPath units or more would leave no room for the terminating zero, so it is
  // refused, not cut short. After a refusal the ordinary dialog opens.
  if (path.size() >= size_t(kMaxPath) || !Listable(path, request->pattern)) return false;
  TextCopy(request->path, kMaxPath, path.c_str());
  // The backslash is sure to be there, as Listable refuses a path without one; the name starts
  // just after it.
  TextCopy(request->file_name, kMaxPath, path.c_str() + path.rfind(u'\\') + 1);
  return true;
}

}  // namespace

bool ShowOpenFileDialog(OpenFileRequest* request) {
  if (request == nullptr) return false;
  if (TakeOfferedFile(request)) return true;
  Dialog dialog;
  dialog.request = request;
  dialog.files = FindOpenableFiles(request->pattern);
  // The text shown after "Type:" falls back from the filter's name to the pattern itself, then to
  // "*".
  dialog.filter = request->filter_name != nullptr ? request->filter_name
                  : request->pattern != nullptr   ? request->pattern
                                                  : u"*";
  CreateFonts(&dialog);

  // An owner that is no longer a window is treated as none, so the dialog still opens.
  Window* owner = request->owner != nullptr && IsWindow(request->owner) ? request->owner : nullptr;
  bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (CreateDialogWindows(&dialog, owner)) {
    // Disabled only once the dialog is up, so a failed creation leaves the owner as it was.
    if (owner_was_enabled) EnableWindow(owner, false);
    WaitForAnswer(&dialog);
    if (owner_was_enabled && IsWindow(owner)) EnableWindow(owner, true);
    // Still set after an ordinary answer, since Finish does not close the window; it is null if
    // the window was destroyed during the wait.
    if (dialog.window != nullptr) DestroyWindow(dialog.window);
    if (owner != nullptr && IsWindow(owner)) SetForegroundWindow(GetTopLevel(owner));
  }
  DeleteFonts(&dialog);
  // If the windows could not be created, the answer is still pending or cancelled, and both give
  // false.
  return dialog.answer == Answer::kOk;
}

}  // namespace pf
