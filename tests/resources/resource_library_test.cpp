// The resource library container: packing and loading back, its documented layout, and
// damaged files of every kind, which must give missing pictures and never a crash.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "library_fixture.h"

namespace resources_test {
namespace {

// What one test picture is packed with and checked against. The number is unsigned 32-bit like the
// directory field, so it can exceed what LoadBitmap takes.
struct Picture {
  uint32_t number;
  int width;
  int height;
};
// Numbers from both ends of the range, given out of order.
const Picture kPictures[] = {{620, 29, 7},    {4, 120, 22},       {0, 1, 1},
                             {16000, 68, 16}, {0xFFFFFFFF, 3, 2}, {7, 5, 9}};

// Packs kPictures in their unsorted order. The remainder by 251 turns each number into a seed that
// fits a colour byte: 620 gives 118 and 16000 gives 187. The six seeds all differ, so a picture
// returned under the wrong number shows in its blue value.
std::vector<uint8_t> BuildLibrary() {
  std::vector<pf::ResourceItem> items;
  for (const Picture& p : kPictures) {
    items.push_back({p.number, MakePng(p.width, p.height, int(p.number % 251))});
  }
  std::vector<uint8_t> container;
  EXPECT_TRUE(pf::BuildResourceContainer(items, &container));
  return container;
}

using ResourceLibraryTest = LibraryFolder;

TEST_F(ResourceLibraryTest, EveryPackedPictureLoadsBackWithItsPixels) {
  pf::Library* library = pf::LoadLibrary(Put("pictures.dll", BuildLibrary()).c_str());
  ASSERT_NE(library, nullptr);
  for (const Picture& p : kPictures) {
    if (p.number > 0x7FFFFFFF) continue;  // beyond what an int asks for
    SCOPED_TRACE(p.number);
    pf::Surface* bitmap = pf::LoadBitmap(library, int(p.number));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, p.width);
    EXPECT_EQ(bitmap->height, p.height);
    // The far corner depends on both coordinates and the seed; for picture 620, 29 by 7, it is
    // RGB(28, 6, 118). Swapped axes or another picture's data would give a different colour.
    EXPECT_EQ(pf::GetPixel(bitmap, p.width - 1, p.height - 1),
              pf::Rgb(p.width - 1, p.height - 1, int(p.number % 251)));
    pf::DeleteSurface(bitmap);
  }
  // Numbers that are not there, and a picture asked for twice, which comes fresh each time.
  for (int missing : {1, 5, 621, 15999, 16001, -1, -4}) {
    // The case of -1 matters most: converted to unsigned it is 0xFFFFFFFF, which is stored in this
    // library, so a negative number has to be turned down rather than converted.
    EXPECT_EQ(pf::LoadBitmap(library, missing), nullptr) << missing;
  }
  pf::Surface* first = pf::LoadBitmap(library, 4);
  pf::Surface* second = pf::LoadBitmap(library, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two separate surfaces, each owned by the caller. If they were shared, the second delete below
  // would free the same one again.
  EXPECT_NE(first, second);
  pf::DeleteSurface(first);
  pf::DeleteSurface(second);
  pf::FreeLibrary(library);
}

TEST_F(ResourceLibraryTest, ContainerHasTheDocumentedLayout) {
  const std::vector<uint8_t> bytes = BuildLibrary();
  const size_t count = std::size(kPictures);
  // Fatal, because the reads below go straight into the header and directory without checking
  // bounds.
  ASSERT_GE(bytes.size(), pf::kResourceHeaderSize + 12 * count);
  // The explicit length keeps the zero byte that ends the magic; without it the string would stop
  // after seven characters.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("VRBRES1\0", 8));
  EXPECT_EQ(ReadU32(bytes, 8), count);
  // Sorted by number; the pictures back to back right after the directory, each a PNG.
  uint32_t expected_offset = uint32_t(pf::kResourceHeaderSize + 12 * count);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) {
      // Strictly greater, so a repeated number fails as well. The comparison is unsigned, which
      // puts 0xFFFFFFFF last.
      EXPECT_GT(ReadU32(bytes, NumberField(int(i))), ReadU32(bytes, NumberField(int(i) - 1)));
    }
    EXPECT_EQ(ReadU32(bytes, OffsetField(int(i))), expected_offset);
    EXPECT_EQ(bytes[expected_offset + 1], 'P');
    // Each size moves the expected start of the next picture, so a gap or an overlap shows at the
    // following entry, and the final sum must equal the file size, leaving no trailing bytes.
    expected_offset += ReadU32(bytes, SizeField(int(i)));
  }
  EXPECT_EQ(expected_offset, bytes.size());
}

TEST(ResourceContainerBuild, RefusesWhatCannotBeStored) {
  const std::vector<uint8_t> png = MakePng(2, 2, 0);
  std::vector<uint8_t> out;
  EXPECT_FALSE(pf::BuildResourceContainer({{4, png}, {4, png}}, &out)) << "one number twice";
  EXPECT_FALSE(pf::BuildResourceContainer({{4, png}, {5, {}}}, &out)) << "an empty picture";
  // The picture alone already takes the maximum size, so the header and directory push the
  // container over it.
  EXPECT_FALSE(
      pf::BuildResourceContainer({{1, std::vector<uint8_t>(pf::kMaxResourceFileSize, 0x89)}}, &out))
      << "larger than a library may be";
  // Checked after all three refusals and before the first success: a refused build leaves the
  // output empty.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(pf::BuildResourceContainer({}, &out)) << "an empty library is a library";
  EXPECT_EQ(out.size(), pf::kResourceHeaderSize);
}

// ---- damaged directories: each case changes a sound three-entry container ----

struct DamageCase {
  // One change to a sound container and its expected result. When refused is true, usable stays
  // empty and is not looked at.
  const char* what;
  std::function<void(std::vector<uint8_t>*)> damage;
  bool refused;
  std::vector<bool> usable;  // per entry, when not refused
};

// Entries 0, 1 and 2 are the numbers 4, 400 and 7000; the damage functions address them by these
// indexes.
std::vector<uint8_t> ThreeEntries() {
  std::vector<uint8_t> out;
  EXPECT_TRUE(pf::BuildResourceContainer(
      {{4, MakePng(4, 4, 1)}, {400, MakePng(12, 12, 2)}, {7000, MakePng(3, 3, 3)}}, &out));
  return out;
}

TEST(ResourceDirectory, DamageRefusesTheFileOrOnlyTheBrokenEntries) {
  // Damage to the magic, the count or the number order makes the directory as a whole unreliable
  // and refuses the file. A bad offset or size costs only the entries concerned. With sharing,
  // both sides become unusable, since nothing tells which one is right.
  const DamageCase cases[] = {
      {"intact", [](auto*) {}, false, {true, true, true}},
      {"wrong magic", [](auto* b) { (*b)[6] = '2'; }, true, {}},
      {"cut inside the header", [](auto* b) { b->resize(10); }, true, {}},
      {"cut inside the directory", [](auto* b) { b->resize(30); }, true, {}},
      {"count larger than the file", [](auto* b) { WriteU32(b, 8, 1000); }, true, {}},
      {"count of 2^32 - 1", [](auto* b) { WriteU32(b, 8, 0xFFFFFFFF); }, true, {}},
      {"numbers out of order", [](auto* b) { WriteU32(b, NumberField(1), 3); }, true, {}},
      {"one number twice", [](auto* b) { WriteU32(b, NumberField(2), 400); }, true, {}},
      {"fewer entries counted than stored",
       [](auto* b) { WriteU32(b, 8, 2); },
       false,
       {true, true}},
      {"bytes past the end of the file",
       [](auto* b) { WriteU32(b, SizeField(2), ReadU32(*b, SizeField(2)) + 1); },
       false,
       {true, true, false}},
      {"offset and size wrapping past 2^32",
       [](auto* b) {
         // In 32 bits, 0xFFFFFFF0 + 0x40 wraps to 0x30, an end that would seem to lie within the
         // file. The range check must not be fooled by that sum.
         WriteU32(b, OffsetField(0), 0xFFFFFFF0);
         WriteU32(b, SizeField(0), 0x40);
       },
       false,
       {false, true, true}},
      {"bytes inside the directory",
       [](auto* b) { WriteU32(b, OffsetField(1), 0); },
       false,
       {true, false, true}},
      {"an empty entry", [](auto* b) { WriteU32(b, SizeField(0), 0); }, false, {false, true, true}},
      {"two entries sharing bytes",
       [](auto* b) { WriteU32(b, OffsetField(1), ReadU32(*b, OffsetField(0)) + 2); },
       false,
       {false, false, true}},
      {"an entry inside another",
       [](auto* b) {
         // Entry 2 now covers four bytes starting eight bytes into entry 1, so it lies wholly
         // inside it. Both are lost and entry 0 remains usable.
         WriteU32(b, OffsetField(2), ReadU32(*b, OffsetField(1)) + 8);
         WriteU32(b, SizeField(2), 4);
       },
       false,
       {true, false, false}},
      {"the file cut short in the last picture",
       [](auto* b) { b->resize(b->size() - 5); },
       false,
       {true, true, false}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh container for each case, so that damage does not add up.
    std::vector<uint8_t> bytes = ThreeEntries();
    c.damage(&bytes);
    std::vector<pf::ResourceEntry> entries;
    const bool parsed = pf::ParseResourceDirectory(bytes.data(), bytes.size(), &entries);
    EXPECT_EQ(parsed, !c.refused);
    if (!parsed) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), c.usable.size());
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(entries[i].usable, c.usable[i]) << i;
  }
}

TEST(ResourceDirectory, FindsEntriesByNumberOnly) {
  std::vector<uint8_t> bytes = ThreeEntries();
  std::vector<pf::ResourceEntry> entries;
  ASSERT_TRUE(pf::ParseResourceDirectory(bytes.data(), bytes.size(), &entries));
  // The stored numbers first; the second loop then asks below the lowest, between neighbours and
  // above the highest, where a search in sorted entries could slip by one.
  for (uint32_t number : {4u, 400u, 7000u}) {
    const pf::ResourceEntry* entry = pf::FindResourceEntry(entries, number);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, number);
  }
  for (uint32_t number : {0u, 5u, 399u, 401u, 7001u, 0xFFFFFFFFu}) {
    EXPECT_EQ(pf::FindResourceEntry(entries, number), nullptr) << number;
  }
  EXPECT_EQ(pf::FindResourceEntry({}, 4), nullptr);
  // A null pointer is refused even when the size claims 100 bytes.
  EXPECT_FALSE(pf::ParseResourceDirectory(nullptr, 100, &entries));
}

// ---- damaged files on the device ----

struct BadFile {
  const char* name;
  const char* what_it_breaks;
  bool library_loads;
  std::vector<int> present;  // numbers that still load
  std::vector<int> missing;  // numbers listed but unusable
};

TEST_F(ResourceLibraryTest, DamagedFilesGiveMissingPicturesSilently) {
  const BadFile files[] = {
      {"library_bad_magic.dll", "the magic reads VRBRES2", false, {}, {}},
      {"library_truncated_directory.dll", "the file ends inside the directory", false, {}, {}},
      {"library_huge_count.dll", "the count says 2^31 - 1 entries", false, {}, {}},
      {"library_offset_out_of_range.dll", "entry 620 starts near 2^32", true, {4}, {620}},
      {"library_overlapping.dll", "entry 620 lies inside entry 4", true, {7000}, {4, 620}},
      {"library_bad_png.dll",
       "entry 400 is text, entry 501 a PNG cut after 30 bytes",
       true,
       {4},
       {400, 501}},
  };
  for (const BadFile& file : files) {
    SCOPED_TRACE(std::string(file.name) + ": " + file.what_it_breaks);
    const std::string bytes = ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/" + file.name);
    // An unreadable test file would otherwise be refused as a library too, and the cases expecting
    // a refusal would pass without testing their damage.
    ASSERT_FALSE(bytes.empty());
    pf::Library* library = pf::LoadLibrary(Put(file.name, bytes).c_str());
    // Not fatal: for the refused files library is null, the two loops have nothing to ask for, and
    // FreeLibrary accepts the null.
    EXPECT_EQ(library != nullptr, file.library_loads);
    for (int number : file.present) {
      pf::Surface* bitmap = pf::LoadBitmap(library, number);
      EXPECT_NE(bitmap, nullptr) << number;
      pf::DeleteSurface(bitmap);
    }
    for (int number : file.missing)
      EXPECT_EQ(pf::LoadBitmap(library, number), nullptr) << number;
    pf::FreeLibrary(library);
  }
}

TEST_F(ResourceLibraryTest, FilesThatAreNoLibraryGiveNull) {
  EXPECT_EQ(pf::LoadLibrary(u"\\no such.dll"), nullptr);
  EXPECT_EQ(pf::LoadLibrary(Put("empty.dll", std::string()).c_str()), nullptr);
  EXPECT_EQ(pf::LoadLibrary(Put("text.dll", std::string("just some words\n")).c_str()), nullptr);
  // A PNG on its own is no library either.
  EXPECT_EQ(pf::LoadLibrary(Put("picture.dll", MakePng(4, 4, 0)).c_str()), nullptr);
  EXPECT_EQ(pf::LoadLibrary(nullptr), nullptr);
  // A folder under a library's name exists but cannot be read as a file.
  ASSERT_EQ(mkdir(device_.Make("folder.dll").c_str(), 0755), 0);
  EXPECT_EQ(pf::LoadLibrary(u"\\folder.dll"), nullptr);
  // A huge file is refused by its size, before anything is read: a sparse file, so the test
  // stays quick.
  const std::string huge = device_.Make("huge.dll");
  // The magic followed by a count of zero, with the length given so that the zero bytes are kept.
  // An empty library is valid, so only the size can be the reason for the refusal.
  ASSERT_TRUE(WriteHostFile(huge, std::string("VRBRES1\0\0\0\0\0", 12)));
  // Extends the file to one byte over the limit, the smallest size that must be refused.
  ASSERT_EQ(truncate(huge.c_str(), off_t(pf::kMaxResourceFileSize) + 1), 0);
  EXPECT_EQ(pf::LoadLibrary(u"\\huge.dll"), nullptr);
  // Null libraries are harmless everywhere.
  EXPECT_EQ(pf::LoadBitmap(nullptr, 4), nullptr);
  pf::FreeLibrary(nullptr);
}

}  // namespace
}  // namespace resources_test
