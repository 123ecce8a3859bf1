// The platform's report-view list, window class "SysListView32": rows of columns without a
// header, texts asked of the parent on demand, colours and font chosen per subitem by the
// parent, full-row selection, a click notification, vertical scrolling.
// Notifications reach the parent as kMsgNotify with these records in lparam.
#pragma once

#include "platform/gfx/font.h"
#include "platform/ui/window.h"

namespace pf {

constexpr const char* kReportListClass = "SysListView32";
constexpr uint32_t kReportNoHeader = 1u << 16;
constexpr uint32_t kReportShowSelectionAlways = 1u << 17;

enum ReportNotification : int {
  kReportClick = 1,        // ReportItemNotify: the row tapped, -1 below the last row
  kReportGetText = 2,      // ReportTextRequest: fill buffer with the subitem's text
  kReportDrawSubitem = 3,  // ReportSubitemDraw: choose colour and font of a subitem
};

struct ReportItemNotify {
  NotifyHeader header;
  int item = -1;
  int subitem = 0;
};
struct ReportTextRequest {
  NotifyHeader header;
  int item = 0;
  int subitem = 0;
  char16_t* buffer = nullptr;
  int capacity = 0;
};
struct ReportSubitemDraw {
  NotifyHeader header;
  int item = 0;
  int subitem = 0;
  Color text_color = kBlack;
  Color background_color = kWhite;
  Font* font = nullptr;  // null: the list's font
};

void RegisterReportListClass();  // the common-controls initialisation

int ReportListInsertColumn(Window* list, int index, int width);
int ReportListInsertItem(Window* list, int index);  // text on demand; returns its index
bool ReportListDeleteItem(Window* list, int index);
int ReportListGetItemCount(Window* list);
int ReportListGetSelection(Window* list);  // -1: none
void ReportListSetFont(Window* list, Font* font);
void ReportListSetColours(Window* list, Color text_background, Color background);
void ReportListSetRedraw(Window* list, bool redraw);
void ReportListSetFullRowSelect(Window* list, bool on);
int ReportListGetTopIndex(Window* list);

}  // namespace pf
