// The message box texts that more than one window shows, kept once.
#pragma once

// After a Learning List word was dropped: Review's "Drop Word" and the Learning List
// Manager's "Drop this Word".
inline constexpr char16_t kWordDroppedNotice[] =
    u"The selected word has been marked as completed and dropped from the Learning List.\n\nTo "
    u"add it back to the Learning List use the 'Review Completed Words' task.";
