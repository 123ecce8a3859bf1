// The Word File written as a stream: the bytes of the whole image, a target that already
// holds them left untouched, any other target replaced whole, and nothing left beside it
// when the write fails or the tool is interrupted.
#include "word_file_stream.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<WordFileEntry> Words(int count, int sound_bytes) {
  std::vector<WordFileEntry> words;
  for (int i = 0; i < count; ++i) {
    const std::u16string n(size_t(1 + i % 3), char16_t(u'a' + i % 26));
    words.push_back({u"w" + n, u"alt " + n, u"meaning " + n, i % 2 ? u"" : u"note",
                     std::vector<uint8_t>(size_t(sound_bytes * (i % 3)), uint8_t(i))});
  }
  return words;
}

std::string Image(const std::vector<WordFileEntry>& words) {
  const std::vector<uint8_t> image = BuildWordFileImage(words);
  return std::string(image.begin(), image.end());
}

bool Stream(const std::string& path, const std::vector<WordFileEntry>& words, bool* unchanged,
            std::string* error) {
  WordFileStream stream;
  if (!stream.Start(path, words.size(), error)) return false;
  for (const WordFileEntry& word : words) {
    if (!stream.Add(word, word.sound, error)) return false;
  }
  if (!stream.Finish(error)) return false;
  *unchanged = stream.unchanged();
  return stream.size() == BuildWordFileImage(words).size();
}

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WordFileStreamTest, WritesTheBytesOfTheWholeImage) {
  TempFolder folder;
  for (int count : {0, 1, 7, 300}) {
    SCOPED_TRACE(count);
    const std::vector<WordFileEntry> words = Words(count, 5000);
    const std::string path = folder.path() + "/W" + std::to_string(count) + ".xwf";
    bool unchanged = true;
    std::string error;
    ASSERT_TRUE(Stream(path, words, &unchanged, &error)) << error;
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(ReadHostFile(path), Image(words));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
  }
  EXPECT_EQ(Listing(folder.path()),
            (std::vector<std::string>{"W0.xwf", "W1.xwf", "W300.xwf", "W7.xwf"}));
}

// Whatever the target held before, it ends up holding the new image; only a target that
// held it already is not written.
TEST(WordFileStreamTest, ATargetIsReplacedUnlessItHoldsTheNewBytesAlready) {
  const std::vector<WordFileEntry> words = Words(41, 3000);  // the last one with a sound
  auto changed = [&words](void (*change)(std::vector<WordFileEntry>*)) {
    std::vector<WordFileEntry> copy = words;
    change(&copy);
    return Image(copy);
  };
  struct Case {
    const char* what;
    std::string old_bytes;
    bool unchanged;
  };
  const Case cases[] = {
      {"the same", Image(words), true},
      {"the last sound's last byte",
       changed([](std::vector<WordFileEntry>* w) { w->back().sound.back() ^= 1; }), false},
      {"the first word's text",
       changed([](std::vector<WordFileEntry>* w) { w->front().meaning = u"other"; }), false},
      {"a word more", changed([](std::vector<WordFileEntry>* w) { w->push_back(w->front()); }),
       false},
      {"a word less", changed([](std::vector<WordFileEntry>* w) { w->pop_back(); }), false},
      {"garbage of the same size", std::string(Image(words).size(), 'g'), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.path() + "/W.xwf";
    ASSERT_TRUE(WriteHostFile(path, c.old_bytes));
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    bool unchanged = false;
    std::string error;
    ASSERT_TRUE(Stream(path, words, &unchanged, &error)) << error;
    EXPECT_EQ(unchanged, c.unchanged);
    EXPECT_EQ(ReadHostFile(path), Image(words));
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, c.unchanged) << "replaced by a new file, or not";
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"W.xwf"});
  }
}

// A link is replaced by the new file; what it pointed to is never written through it.
TEST(WordFileStreamTest, ALinkIsReplacedAndItsTargetKept) {
  TempFolder folder;
  const std::string elsewhere = folder.path() + "/elsewhere";
  ASSERT_TRUE(WriteHostFile(elsewhere, "mine"));
  const std::string path = folder.path() + "/W.xwf";
  ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
  bool unchanged = true;
  std::string error;
  ASSERT_TRUE(Stream(path, Words(3, 10), &unchanged, &error)) << error;
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadHostFile(path), Image(Words(3, 10)));
  EXPECT_EQ(ReadHostFile(elsewhere), "mine");
}

TEST(WordFileStreamTest, AnUnfinishedWriteLeavesTheTargetAndNothingBeside) {
  const std::string old_bytes = Image(Words(5, 100));
  const std::vector<WordFileEntry> words = Words(20, 100);
  struct Case {
    const char* what;
    int added;
    bool finish;
  };
  const Case cases[] = {
      {"abandoned at the start", 0, false},
      {"abandoned after a word that equals the old one", 1, false},
      {"abandoned after the old file's words", 10, false},
      {"finished with words missing", 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.path() + "/W.xwf";
    ASSERT_TRUE(WriteHostFile(path, old_bytes));
    {
      WordFileStream stream;
      std::string error;
      ASSERT_TRUE(stream.Start(path, words.size(), &error)) << error;
      for (int i = 0; i < c.added; ++i)
        ASSERT_TRUE(stream.Add(words[size_t(i)], words[size_t(i)].sound, &error)) << error;
      if (c.finish) {
        EXPECT_FALSE(stream.Finish(&error));
        EXPECT_EQ(error, "fewer words than the file was started with");
      }
    }
    EXPECT_EQ(ReadHostFile(path), old_bytes);
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"W.xwf"});
  }
  // A word beyond the count given at the start, and a record past 4 GiB, are refused.
  TempFolder folder;
  WordFileStream stream;
  std::string error;
  ASSERT_TRUE(stream.Start(folder.path() + "/W.xwf", 1, &error)) << error;
  EXPECT_FALSE(stream.Fits(kMaxWordFileBytes));
  EXPECT_TRUE(stream.Fits(1000));
  ASSERT_TRUE(stream.Add(words[0], {}, &error));
  EXPECT_FALSE(stream.Add(words[0], {}, &error));
  EXPECT_EQ(error, "more words than the file was started with");
}

// Ctrl+C, a closed terminal or a kill while the file is written: the temporary file goes
// with the tool.
TEST(WordFileStreamTest, AnInterruptedWriteLeavesNothingBeside) {
  // The child is forked where it stands, so that it writes beside this test's file.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    TempFolder folder;
    const std::string path = folder.path() + "/W.xwf";
    ASSERT_TRUE(WriteHostFile(path, "old"));
    const std::vector<WordFileEntry> words = Words(4, 100);
    EXPECT_EXIT(
        {
          WordFileStream stream;
          std::string error;
          if (!stream.Start(path, words.size(), &error)) _exit(3);
          if (!stream.Add(words[0], words[0].sound, &error)) _exit(4);
          if (Listing(folder.path()).size() != 2) _exit(5);  // the temporary file is there
          raise(signal_number);
          _exit(6);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(ReadHostFile(path), "old");
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"W.xwf"});
  }
  // Under nohup a closed terminal ends nothing: the write goes on to its end.
  TempFolder folder;
  const std::string path = folder.path() + "/W.xwf";
  const std::vector<WordFileEntry> words = Words(2, 100);
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        WordFileStream stream;
        std::string error;
        if (!stream.Start(path, words.size(), &error)) _exit(3);
        raise(SIGHUP);
        for (const WordFileEntry& word : words) {
          if (!stream.Add(word, word.sound, &error)) _exit(4);
        }
        _exit(stream.Finish(&error) ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadHostFile(path), Image(words));
}

}  // namespace
