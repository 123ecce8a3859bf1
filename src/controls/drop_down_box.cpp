// The drop-down box and its popup list.
//
// Sections: the closed box (face, paint) / the popup list (size, open, close, its window
// procedure) / the box's messages / the operations of the header.
//
//   state   | event                          | next    | arrow face
//   --------+--------------------------------+---------+-----------------------------------
//   Closed  | tap on the enabled box         | Open    | 1
//   Open    | tap on the enabled box         | Closed  | 0
//   Open    | a choice in the list           | Closed  | stays 1 (callback first)
//   any     | CloseDropDownList              | Closed  | 0
//   any     | DestroyDropDownBox             | Closed  |
//   any     | tap on a disabled box          | (same)  | (same)
#include "controls/drop_down_box.h"

#include "context/program_context.h"
#include "controls/control_record.h"
#include "controls/drawing.h"
#include "platform/text.h"
#include "platform/widgets/list_box.h"

namespace {

constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 15;
constexpr int kTextMargin = 20;    // the text may use width - 20 pixels
constexpr int kVisibleLines = 15;  // at most, then the list scrolls
constexpr pf::Color kEnabledFrame = pf::Rgb(192, 192, 192);
constexpr pf::Color kEnabledText = pf::Rgb(0, 0, 128);
constexpr pf::Color kDisabledLook = pf::Rgb(230, 230, 230);
constexpr pf::Color kListColour = pf::Rgb(0, 0, 192);

pf::Surface* g_arrows = nullptr;

pf::Font* CreateItemFont() {
  return pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
}

// ---- the closed box ----

void DrawBox(DropDownBox* box) {
  pf::Canvas* image = box->image;
  if (image == nullptr) return;
  // A white box in a frame, grey while the box is disabled.
  pf::FillRect(image, pf::MakeRect(0, 0, box->width, box->height), pf::kWhiteBrush);
  bool enabled = box->enabled != 0;
  pf::Color frame = enabled ? kEnabledFrame : kDisabledLook;
  pf::Color text_colour = enabled ? kEnabledText : kDisabledLook;
  pf::SelectPen(image, pf::SolidPen(frame));
  pf::SelectBrush(image, pf::kNullBrush);
  pf::DrawRectangle(image, 0, 0, box->width, box->height);
  // The selected text, cut with an ellipsis to leave room for the arrow.
  if (box->items.count > 0 && box->selection >= 0) {
    const char16_t* selected = TextListAt(&box->items, box->selection);
    if (selected != nullptr) {
      char16_t text[kTextSlotUnits];
      pf::TextCopy(text, kTextSlotUnits, selected);
      FitTextWithEllipsis(image, box->width - kTextMargin, text);
      pf::SetTextColor(image, text_colour);
      pf::DrawText(image, 3, 2, text);
    }
  }
  // The arrow, its face showing whether the list is open.
  if (g_arrows != nullptr) {
    pf::CopyBlock(image, box->width - 17, 2, kArrowWidth, kArrowHeight, g_arrows,
                  box->arrow_face * kArrowWidth, 0);
  }
}

void Repaint(DropDownBox* box) {
  if (box->box_window == nullptr) return;
  pf::InvalidateRect(box->box_window, nullptr, false);
  pf::UpdateWindow(box->box_window);
}

void OnBoxPaint(DropDownBox* box) {
  DrawBox(box);
  pf::Canvas* dc = pf::BeginPaint(box->box_window, nullptr);
  if (dc == nullptr) return;
  if (box->image != nullptr) {
    pf::CopyBlock(dc, 0, 0, box->width, box->height, box->image->target, 0, 0);
  }
  pf::EndPaint(box->box_window, dc);
}

// ---- the popup list ----

int LineHeight(pf::Font* font) {
  return pf::MeasureTextInFont(font, u"Tej").height;
}

int PopupHeight(int item_count, int line_height) {
  if (item_count == 0) return 3 * line_height;
  if (item_count < kVisibleLines) return item_count * line_height + 2;
  return kVisibleLines * line_height + 2;
}

void OpenList(DropDownBox* box) {
  // As wide as the box; as high as its items, within the visible lines.
  box->popup_width = box->width - 1;
  box->list_font = CreateItemFont();
  box->popup_height = PopupHeight(box->items.count, LineHeight(box->list_font));
  // The popup hangs from the box, over its bottom edge.
  pf::Window* owner = GetMainWindow();
  if (owner == nullptr) owner = pf::GetTopLevel(box->box_window);
  pf::Rect box_rect = pf::GetWindowRect(box->box_window);
  box->popup = pf::CreateWindow(kDropDownPopupClass, nullptr, pf::kStylePopup, box_rect.left + 1,
                                box_rect.top + box->height - 1, box->popup_width, box->popup_height,
                                owner, box);
  // The list box, filled without redrawing.
  box->list_box = pf::CreateWindow(pf::kListBoxClass, nullptr,
                                   pf::kStyleChild | pf::kStyleVisible | pf::kListBoxNotify |
                                       pf::kStyleVerticalScroll | pf::kListBoxNoIntegralHeight,
                                   1, 1, box->popup_width - 2, box->popup_height - 2, box->popup);
  if (box->list_box != nullptr) {
    pf::ListBoxSetFont(box->list_box, box->list_font);
    pf::ListBoxSetRedraw(box->list_box, false);
    TextListNode* node = box->items.head;
    for (int i = 0; i < box->items.count && node != nullptr; ++i, node = node->next) {
      pf::ListBoxAddItem(box->list_box, node->text);
    }
    pf::ListBoxSetRedraw(box->list_box, true);
  }
  if (box->popup != nullptr) {
    pf::UpdateWindow(box->popup);
    pf::ShowWindow(box->popup, true);
  }
}

void CloseList(DropDownBox* box) {
  // The list goes before its font.
  if (box->list_box != nullptr && pf::IsWindow(box->list_box)) pf::DestroyWindow(box->list_box);
  box->list_box = nullptr;
  if (box->popup != nullptr && pf::IsWindow(box->popup)) pf::DestroyWindow(box->popup);
  box->popup = nullptr;
  pf::DeleteFont(box->list_font);
  box->list_font = nullptr;
}

void OnPopupPaint(pf::Window* popup) {
  pf::Rect invalid;
  pf::Canvas* dc = pf::BeginPaint(popup, &invalid);
  if (dc == nullptr) return;
  // The list covers all but a 1-pixel border, which shows dark blue.
  pf::FillRect(dc, invalid, pf::SolidBrush(kListColour));
  pf::EndPaint(popup, dc);
}

void OnListChoice(DropDownBox* box) {
  box->selection = pf::ListBoxGetSelection(box->list_box);
  if (box->callback != nullptr) box->callback(box->selection, box->tag);
  if (box->popup != nullptr) CloseList(box);  // the callback may have closed it already
  Repaint(box);
}

bool OnPopupMessage(DropDownBox* box, ControlMessage& m) {
  if (box->popup != m.window) return false;
  switch (m.message) {
    case pf::kMsgPaint:
      OnPopupPaint(m.window);
      return true;
    case pf::kMsgListColour: {
      auto* colours = reinterpret_cast<pf::ListColours*>(m.lparam);
      if (colours == nullptr) return true;
      colours->text = kListColour;
      colours->background = pf::kWhite;
      m.result = 1;
      return true;
    }
    case pf::kMsgCommand:
      // Posted by the list box: it may be gone again by now.
      if (pf::NotificationOf(m.wparam) != pf::kListBoxSelectionChange ||
          reinterpret_cast<pf::Window*>(m.lparam) != box->list_box || box->list_box == nullptr) {
        return false;
      }
      OnListChoice(box);
      return true;
    default:
      return false;
  }
}

// ---- the box's messages ----

void OnBoxTap(DropDownBox* box) {
  if (box->enabled == 0) return;
  if (box->popup != nullptr) {
    box->arrow_face = 0;
    Repaint(box);
    CloseList(box);
  } else {
    box->arrow_face = 1;
    Repaint(box);
    OpenList(box);
  }
}

bool OnBoxMessage(DropDownBox* box, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnBoxPaint(box);
      return true;
    case pf::kMsgStylusDown:
      OnBoxTap(box);
      return true;
    case pf::kMsgStylusMove:
    case pf::kMsgStylusUp:
      return true;
    default:
      return false;
  }
}

bool IsItemIndex(const DropDownBox& box, int index) {
  return index >= 0 && index < box.items.count;
}

}  // namespace

void RegisterDropDownBoxClasses(pf::Window* /*window*/, pf::Library* image_library) {
  pf::WindowClass box_class;
  box_class.name = kDropDownBoxClass;
  box_class.procedure = ControlProcedure<DropDownBox, OnBoxMessage>;
  pf::RegisterWindowClass(box_class);
  pf::WindowClass popup_class;
  popup_class.name = kDropDownPopupClass;
  popup_class.procedure = ControlProcedure<DropDownBox, OnPopupMessage>;
  pf::RegisterWindowClass(popup_class);
  pf::DeleteSurface(g_arrows);
  g_arrows = pf::LoadBitmap(image_library, kDropDownArrowBitmap);
}

DropDownBox* CreateDropDownBox(DropDownBox* record, pf::Window* parent, int x, int y, int width,
                               int height, DropDownCallback callback, int initial_selection,
                               int tag) {
  if (record == nullptr) return nullptr;
  *record = DropDownBox{};
  record->parent = parent;
  record->x = x;
  record->y = y;
  record->width = width;
  record->height = height;
  record->callback = callback;
  record->selection = initial_selection;
  record->tag = tag;
  TextListInit(&record->items);
  record->enabled = 1;
  record->look = 1;
  record->arrow_face = 0;
  record->box_window =
      pf::CreateWindow(kDropDownBoxClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x, y,
                       width, height, parent, record);
  // The face: item font, transparent text, no fill, a light grey pen.
  record->image = pf::CreateMemoryCanvas(width > 0 ? width : 1, height > 0 ? height : 1);
  if (record->image != nullptr) {
    record->image_bitmap = record->image->target;
    pf::SelectFont(record->image, CreateItemFont());
    pf::SetBackgroundMode(record->image, pf::BackgroundMode::kTransparent);
    pf::SelectBrush(record->image, pf::kNullBrush);
    pf::SelectPen(record->image, pf::SolidPen(kEnabledFrame));
  }
  if (record->box_window != nullptr) {
    pf::MoveWindow(record->box_window, x, y, width, height, false);
    DrawBox(record);
    pf::UpdateWindow(record->box_window);
    pf::ShowWindow(record->box_window, true);
  }
  return record;
}

int AddDropDownItem(DropDownBox* record, const char16_t* text) {
  if (record == nullptr) return 0;
  TextListAppend(&record->items, text);
  return record->items.count;
}

void RemoveDropDownItem(DropDownBox* record, int index) {
  if (record == nullptr || !IsItemIndex(*record, index)) return;
  TextListRemoveAt(&record->items, index);
  record->selection = record->items.count > 0 ? 0 : -1;
  Repaint(record);
}

void SelectDropDownItem(DropDownBox* record, int index) {
  if (record == nullptr) return;
  if (index != -1 && !IsItemIndex(*record, index)) return;
  if (index == record->selection) return;
  record->selection = index;
  Repaint(record);
}

int GetDropDownSelection(const DropDownBox* record) {
  return record != nullptr ? record->selection : -1;
}

const char16_t* GetDropDownSelectedText(const DropDownBox* record) {
  if (record == nullptr) return nullptr;
  return TextListAt(&record->items, record->selection);
}

int GetDropDownItemCount(const DropDownBox* record) {
  return record != nullptr ? record->items.count : 0;
}

void EnableDropDownBox(DropDownBox* record, int enable) {
  if (record == nullptr) return;
  int flag = enable != 0 ? 1 : 0;
  if (flag == record->enabled) return;
  record->enabled = flag;
  record->look = flag;
  Repaint(record);
}

void CloseDropDownList(DropDownBox* record) {
  if (record == nullptr) return;
  if (record->arrow_face != 0) {
    record->arrow_face = 0;
    Repaint(record);
  }
  if (record->popup != nullptr) CloseList(record);
}

void DestroyDropDownBox(DropDownBox* record) {
  if (record == nullptr) return;
  if (record->popup != nullptr) CloseList(record);
  if (record->image != nullptr) {
    pf::SelectBrush(record->image, pf::kWhiteBrush);
    pf::SelectPen(record->image, pf::kBlackPen);
    pf::DeleteFont(pf::SelectFont(record->image, nullptr));
  }
  if (record->box_window != nullptr && pf::IsWindow(record->box_window)) {
    pf::DestroyWindow(record->box_window);
  }
  record->box_window = nullptr;
  if (record->image != nullptr) pf::DeleteCanvas(record->image);
  record->image = nullptr;
  record->image_bitmap = nullptr;
  TextListFree(&record->items);
}
