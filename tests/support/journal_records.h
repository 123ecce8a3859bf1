// Journal records built from a few facts, for tests that make a learner's history: an
// answer, a word retired or added, a reset, a Review, on a chosen local day.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "worddata/journal.h"

namespace journal_records {

constexpr int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;

inline void CopyText(char16_t* to, int capacity, const std::u16string& text) {
  const size_t length = std::min(text.size(), size_t(capacity - 1));
  for (size_t i = 0; i < length; ++i)
    to[i] = text[i];
  to[length] = 0;
}

// A record of the kind at noon UTC of the day plus `second` seconds, so that records of one
// day keep their order.
inline JournalRecord Record(int32_t kind, const std::u16string& word_file,
                            const std::u16string& word, int32_t day, int second = 0) {
  JournalRecord record{};
  record.utc_millis = int64_t(day) * kMillisPerDay + kMillisPerDay / 2 + int64_t(second) * 1000;
  record.local_day = day;
  record.kind = kind;
  record.slot = -1;
  CopyText(record.word_file, kJournalNameUnits, word_file);
  CopyText(record.word, kJournalWordUnits, word);
  return record;
}

inline JournalRecord Answer(const std::u16string& word_file, const std::u16string& word,
                            int32_t day, int slot, bool right, int millis, int second = 0) {
  JournalRecord record = Record(kJournalAnswer, word_file, word, day, second);
  record.slot = slot;
  record.right = right ? 1 : 0;
  record.millis = millis;
  return record;
}

inline JournalRecord Retired(const std::u16string& word_file, const std::u16string& word,
                             int32_t day, int second = 0) {
  return Record(kJournalRetired, word_file, word, day, second);
}

inline JournalRecord Added(const std::u16string& word_file, const std::u16string& word, int32_t day,
                           int second = 0) {
  return Record(kJournalAdded, word_file, word, day, second);
}

inline JournalRecord Reset(const std::u16string& word_file, int32_t day, int second = 0) {
  return Record(kJournalReset, word_file, u"", day, second);
}

inline JournalRecord Review(const std::u16string& word_file, int32_t day, int millis,
                            int words_shown, int second = 0) {
  JournalRecord record = Record(kJournalReview, word_file, u"", day, second);
  record.millis = millis;
  record.count = words_shown;
  return record;
}

}  // namespace journal_records
