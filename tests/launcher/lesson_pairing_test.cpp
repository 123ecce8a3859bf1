// KVTML lessons of one language a file, given together: the Spanish lesson and the English
// one of the same name make one Word File (in either order, named after the lesson), and
// a lesson given alone is refused with what the learner can do in the program.
#include "platform/launcher/lesson_pairing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/launcher/file_import.h"
#include "platform/text.h"
#include "support/temp_device.h"

namespace {

namespace fs = std::filesystem;

std::string Lesson(const std::string& name) {
  return std::string(VERBARIUM_TEST_DATA) + "/word_lists/" + name;
}

// The UTF-16LE bytes of a text, to be found in a Word File.
std::string Utf16Bytes(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

class LessonPairingTest : public ::testing::Test {
 protected:
  std::string StagedBytes(const pf::StagedBatch& batch, size_t i) {
    return ReadHostFile(batch.folder + "/" + batch.files[i].staged_name);
  }
  TempDevice device_;
  TempFolder outside_;
};

TEST_F(LessonPairingTest, TheSpanishAndTheEnglishLessonGivenTogetherMakeOneWordFile) {
  const std::string spanish = Lesson("colores-es.kvtml"), english = Lesson("colores-en.kvtml");
  // In folders of their languages, as the trainers' lessons are shipped.
  const std::string es = outside_.Make("es/colores.kvtml"), en = outside_.Make("en/colores.kvtml");
  fs::copy_file(spanish, es, fs::copy_options::overwrite_existing);
  fs::copy_file(english, en, fs::copy_options::overwrite_existing);
  struct Case {
    const char* name;
    std::vector<std::string> given;
  };
  for (const Case& c :
       {Case{"Spanish first", {spanish, english}}, Case{"English first", {english, spanish}},
        Case{"one folder a language", {en, es}}}) {
    SCOPED_TRACE(c.name);
    const pf::StagedBatch batch = pf::StageFiles(c.given);
    EXPECT_TRUE(batch.problems.empty()) << batch.problems[0].reason;
    ASSERT_EQ(batch.files.size(), 1u);
    EXPECT_EQ(pf::Utf16ToUtf8(batch.files[0].wanted_name.c_str()), "colores.xwf");
    const std::string bytes = StagedBytes(batch, 0);
    EXPECT_NE(bytes.find(Utf16Bytes("rojo")), std::string::npos) << "the Spanish words";
    EXPECT_NE(bytes.find(Utf16Bytes("red")), std::string::npos) << "their English meanings";
  }
}

TEST_F(LessonPairingTest, ALessonOfOneLanguageAloneSaysToBringItsOtherLanguageWithIt) {
  const pf::StagedBatch batch = pf::StageFiles({Lesson("colores-es.kvtml")});
  EXPECT_TRUE(batch.files.empty());
  ASSERT_EQ(batch.problems.size(), 1u);
  const std::string& reason = batch.problems[0].reason;
  EXPECT_EQ(reason.find("--meanings"), std::string::npos) << reason;
  EXPECT_NE(reason.find("name both, or drop both onto the window at once"), std::string::npos)
      << reason;
}

TEST_F(LessonPairingTest, OnlyTwoLessonsOfOneNamePair) {
  struct Case {
    std::vector<std::string> given;
    size_t pairs;
  };
  const Case cases[] = {
      {{"a/colores-es.kvtml", "b/colores-EN.kvtml"}, 1},
      {{"es/animals.kvtml", "en/animals.kvtml"}, 1},
      {{"es/animals.kvtml", "en/animals.kvtml", "fr/animals.kvtml"}, 0},
      {{"colores-es.kvtml", "colores.csv"}, 0},
      {{"colores-es.kvtml", "numeros-en.kvtml"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given[0] + " " + c.given[1]);
    EXPECT_EQ(pf::PairLessons(c.given).partner_of.size(), c.pairs);
  }
}

}  // namespace
