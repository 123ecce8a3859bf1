// The options file: defaults at the first start, reading, every change written at once.
#include <filesystem>

#include "word_data_fixture.h"

namespace {

class OptionsTest : public WordDataTest {
 protected:
  std::string Host() const { return device_.root() + "/Program Files/Verbarium/dvrb.opt"; }
  std::vector<int32_t> StoredSlots() const {
    const std::string bytes = ReadHostFile(Host());
    std::vector<int32_t> slots;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
      slots.push_back(Int32At(bytes, at));
    return slots;
  }
  static std::string Bytes(std::vector<int32_t> values) {
    std::string bytes;
    for (int32_t value : values) {
      for (int i = 0; i < 4; ++i)
        bytes.push_back(char(uint32_t(value) >> (8 * i)));
    }
    return bytes;
  }
};

using Slots = std::vector<int32_t>;

int g_option_writes = 0;
bool g_fail_option_writes = false;
int OptionWrites(const std::string& host_path, int count) {
  if (!host_path.ends_with("dvrb.opt")) return count;
  ++g_option_writes;
  return g_fail_option_writes ? -1 : count;
}

TEST_F(OptionsTest, TheFirstStartWritesTheDefaults) {
  for (int slot = 0; slot < kOptionSlotCount; ++slot)
    EXPECT_EQ(GetOption(slot), 0);
  LoadOptions();
  EXPECT_EQ(StoredSlots(), (Slots{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(GetOption(kReviewSoundOrderOption), 1);
  SetOption(kHasStartedOption, 1);  // the main window has been created
  EXPECT_EQ(StoredSlots(), (Slots{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(std::filesystem::file_size(Host()), 24u);
}

// A start killed while it writes the first file must leave no file or the defaults: so the
// defaults go to disk in one write, never as zeros first.
TEST_F(OptionsTest, TheFirstStartWritesTheWholeDefaultFileOnce) {
  g_option_writes = 0;
  g_fail_option_writes = false;
  pf::SetWriteFaultHook(OptionWrites);
  LoadOptions();
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(g_option_writes, 1);
  EXPECT_EQ(StoredSlots(), (Slots{0, 0, 0, 0, 0, 1}));

  // The one write fails (the start is cut short there): no file, and the next start writes
  // the defaults again.
  ResetOptionsForTests();
  std::filesystem::remove(Host());
  g_fail_option_writes = true;
  pf::SetWriteFaultHook(OptionWrites);
  LoadOptions();
  pf::SetWriteFaultHook(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Host()));
  ResetOptionsForTests();
  LoadOptions();
  EXPECT_EQ(StoredSlots(), (Slots{0, 0, 0, 0, 0, 1}));
}

TEST_F(OptionsTest, TheFileIsReadAsStored) {
  struct Case {
    std::string bytes;
    Slots expected;
  };
  const Case cases[] = {
      {Bytes({1, 0, 0, 1, 1, 2}), {1, 0, 0, 1, 1, 2}},
      {Bytes({-5, 7, 0x7FFFFFFF, 3, 0, -1}) + "extra", {-5, 7, 0x7FFFFFFF, 3, 0, -1}},
      {Bytes({9, 8}) + "\x01\x02", {9, 8, 0, 0, 0, 0}},  // short: whole slots only
      {"", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ResetOptionsForTests();
    WriteHostFile(Host(), c.bytes);
    LoadOptions();
    Slots got;
    for (int slot = 0; slot < kOptionSlotCount; ++slot)
      got.push_back(GetOption(slot));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(GetShowAltWord(), c.expected[kShowAltWordOption]);
    EXPECT_EQ(ReadHostFile(Host()), c.bytes);  // reading writes nothing
  }
}

TEST_F(OptionsTest, EverySetOptionWritesTheFileOnceAndBadSlotsAreIgnored) {
  LoadOptions();
  g_option_writes = 0;
  g_fail_option_writes = false;
  pf::SetWriteFaultHook(OptionWrites);
  SetOption(kReviewProgressiveOption, 1);
  SetOption(kReviewSoundOrderOption, 3);
  EXPECT_EQ(g_option_writes, 2);
  SetOption(-1, 5);
  SetOption(6, 5);
  EXPECT_EQ(g_option_writes, 2);
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(StoredSlots(), (Slots{0, 0, 0, 0, 1, 3}));
  EXPECT_EQ(GetOption(-1), -1);
  EXPECT_EQ(GetOption(6), -1);
  EXPECT_EQ(GetOption(kReviewProgressiveOption), 1);
}

TEST_F(OptionsTest, AFailedSaveReturnsZeroAndKeepsTheOldFile) {
  LoadOptions();
  g_fail_option_writes = true;
  pf::SetWriteFaultHook(OptionWrites);
  SetOption(kHasStartedOption, 1);
  EXPECT_EQ(SaveOptions(), 0);
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(StoredSlots(), (Slots{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(GetOption(kHasStartedOption), 1);  // the program runs on with the value
  EXPECT_EQ(SaveOptions(), 1);
  EXPECT_EQ(StoredSlots(), (Slots{1, 0, 0, 0, 0, 1}));

  // No program folder: nothing can be written, the defaults hold in memory.
  ResetOptionsForTests();
  std::filesystem::remove_all(device_.root() + "/Program Files");
  LoadOptions();
  EXPECT_EQ(GetOption(kReviewSoundOrderOption), 1);
  EXPECT_EQ(SaveOptions(), 0);
}

}  // namespace
