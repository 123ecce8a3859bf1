// `verbarium --sound-log FILE`, read from outside: the real binary runs headless on a
// fixture device with a script that steps through Review Words, and the log says when each
// word's recording started and stopped, by the word's index and text.
#include <sys/wait.h>

#include <sstream>

#include "review/review_fixture.h"

namespace app_test {
namespace {

using review_test::FixtureWord;

// Recordings of whole 20 ms steps: lengths without rounding at the output rate.
const std::vector<FixtureWord> kWords = {
    {"gato", "cat", 300}, {"perro", "dog", 320}, {"casa blanca", "white house", 340}};

struct Line {
  int time = 0;
  std::string event;
  int sound = 0;
  int length = 0;
  std::string what;
};

// The log's lines after its first, which is a comment.
std::vector<Line> ReadLog(const std::string& path, std::string* header) {
  std::istringstream in(ReadHostFile(path));
  std::getline(in, *header);
  std::vector<Line> lines;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    Line line;
    fields >> line.time >> line.event >> line.sound >> line.length;
    std::getline(fields >> std::ws, line.what);
    EXPECT_TRUE(bool(fields) || fields.eof()) << text;
    lines.push_back(line);
  }
  return lines;
}

class SoundLogTest : public review_test::ReviewTest {
 protected:
  TempFolder outside;  // the script and the log, beside the device
};

TEST_F(SoundLogTest, ARunFromOutsideLogsEachRecordingFromItsStartToItsEndOrCut) {
  MakeWords(kWords);
  WriteOptions(0, 1);  // whole words, the recording with the word
  // The script taps "Review Words" where the screen kit finds it on this device.
  const std::string script = outside.path() + "/review.txt";
  Run([&script](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    const pf::Rect button = kit.ScreenRect(kit.Find(kPushButtonClass, u"Review Words"));
    ASSERT_FALSE(button.IsEmpty());
    const std::string tap = "tap " + std::to_string((button.left + button.right) / 2) + " " +
                            std::to_string((button.top + button.bottom) / 2) + "\n";
    ASSERT_TRUE(WriteHostFile(script, tap + "wait 1000\n"
                                            "key space\n"  // the next word
                                            "wait 1000\n"
                                            "type  \n"  // a blank: the next word again
                                            "wait 1000\n"
                                            "key up\n"  // its recording again
                                            "wait 100\n"
                                            "exit\n"));
  });
  const std::string log = outside.path() + "/sounds.txt";
  const std::string command = std::string(VERBARIUM_BINARY_DIR) + "/verbarium --device '" + root() +
                              "' --headless --script '" + script + "' --sound-log '" + log + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::string header;
  const std::vector<Line> lines = ReadLog(log, &header);
  EXPECT_EQ(header, "# verbarium sound log 1: TIME EVENT SOUND LENGTH WHAT");
  // Every sound starts once and then ends or is cut once; time never runs back.
  std::map<int, int> starts, stops;
  int previous = 0;
  for (const Line& line : lines) {
    EXPECT_GE(line.time, previous) << line.what;
    previous = line.time;
    if (line.event == "start") {
      EXPECT_EQ(starts[line.sound]++, 0);
      EXPECT_EQ(stops[line.sound], 0) << "a stop before its start";
    } else {
      EXPECT_TRUE(line.event == "end" || line.event == "cut") << line.event;
      EXPECT_EQ(stops[line.sound]++, 0);
    }
  }
  for (const auto& [sound, count] : starts)
    EXPECT_EQ(stops[sound], 1) << "sound " << sound;
  // The recordings, timed from the first one's start.
  std::vector<std::string> words;
  int first = -1;
  for (const Line& line : lines) {
    if (line.what.rfind("word ", 0) != 0) continue;
    if (first < 0) first = line.time;
    words.push_back(std::to_string(line.time - first) + " " + line.event + " " +
                    std::to_string(line.length) + " " + line.what);
  }
  EXPECT_EQ(words,
            (std::vector<std::string>{
                "0 start 300 word 0 gato", "300 end 300 word 0 gato", "1000 start 320 word 1 perro",
                "1320 end 320 word 1 perro", "2000 start 340 word 2 casa blanca",
                "2340 end 340 word 2 casa blanca", "3000 start 340 word 2 casa blanca",
                "3100 cut 340 word 2 casa blanca",  // the run ended under it
            }));
}

TEST_F(SoundLogTest, ALogThatCannotBeWrittenStopsTheStart) {
  const std::string script = outside.path() + "/exit.txt";
  ASSERT_TRUE(WriteHostFile(script, "exit\n"));
  const std::string command = std::string(VERBARIUM_BINARY_DIR) + "/verbarium --device '" + root() +
                              "' --headless --script '" + script + "' --sound-log '" +
                              outside.path() + "/no/such/folder/s.txt' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace app_test
