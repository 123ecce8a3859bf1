// The KVTML 2 reader: what it keeps of a lesson, what it refuses with its line, and how a
// sound link becomes a local path.
#include "kvtml_reader.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

// The second identifier has no <name>, so a lesson must be readable without one. It holds no line
// break, which keeps the line numbers expected below simple.
constexpr char kIdentifiers[] =
    "<identifiers><identifier id='0'><name>Spanish</name><locale>es</locale></identifier>"
    "<identifier id='1'><locale>en</locale></identifier></identifiers>";

std::string Lesson(const std::string& entries) {
  return std::string("<?xml version='1.0' encoding='UTF-8'?>\n<kvtml version='2.0'>") +
         kIdentifiers + "<entries>" + entries + "</entries></kvtml>";
}

TEST(KvtmlReaderTest, KeepsTextsCommentsAndSoundLinks) {
  KvtmlLesson lesson;
  std::string error;
  // The first text has line breaks and spaces around it, which must be trimmed. The second comes
  // in pieces, "c", a CDATA "a", "t" and two references, which must join in order to "cat & A".
  // The <pronunciation> must not leak into the fields beside it.
  ASSERT_TRUE(ParseKvtml(Lesson("<entry id='5'><translation id='0'><text>\n  gato  \n</text>"
                                "<comment>m.</comment><sound>s/gato.ogg</sound>"
                                "<pronunciation>'gato</pronunciation></translation>"
                                "<translation id='1'><text>c<![CDATA[a]]>t &amp; &#x41;</text>"
                                "</translation></entry><entry id='6'/>"),
                         &lesson, &error))
      << error;
  ASSERT_EQ(lesson.identifiers.size(), 2u);
  EXPECT_EQ(lesson.identifiers[0].name, "Spanish");
  EXPECT_EQ(lesson.identifiers[1].locale, "en");
  ASSERT_EQ(lesson.entries.size(), 2u);
  const KvtmlEntry& entry = lesson.entries[0];
  // What an entry holds is read through the lesson it came from: Text gives the string, and For
  // finds the translation with an identifier's id.
  EXPECT_EQ(lesson.Text(entry.id), "5");
  const KvtmlTranslation* spanish = lesson.For(entry, "0");
  // The pointer is used in the next lines, so a missing translation has to stop the test here.
  ASSERT_NE(spanish, nullptr);
  EXPECT_EQ(lesson.Text(spanish->text), "gato");
  EXPECT_EQ(lesson.Text(spanish->comment), "m.");
  EXPECT_EQ(lesson.Text(spanish->sound), "s/gato.ogg");
  ASSERT_NE(lesson.For(entry, "1"), nullptr);
  EXPECT_EQ(lesson.Text(lesson.For(entry, "1")->text), "cat & A");
  // An id without a translation gives null, which callers must check for.
  EXPECT_EQ(lesson.For(entry, "2"), nullptr);
  // An entry without translations is still kept, with a count of 0, and not dropped by the parser.
  EXPECT_EQ(lesson.entries[1].count, 0u);
}

TEST(KvtmlReaderTest, RefusesWhatIsNoKvtml2LessonWithItsLine) {
  struct Case {
    const char* what;
    std::string xml;
    // Left empty where any message will do; the loop then asks only that there is one.
    std::string error;
  };
  const Case cases[] = {
      {"empty", "", "line 1: not well-formed XML: Document is empty"},
      {"unclosed", "<kvtml version='2.0'>\n<identifiers>",
       "line 2: not well-formed XML: Premature end of data in tag identifiers line 2"},
      {"version 1", "<kvtml version='1.0'/>", "line 1: KVTML version 1.0; only version 2 is read"},
      {"entry without id", Lesson("\n<entry/>"), "line 3: an <entry> without an id"},
      {"translation without id", Lesson("<entry id='1'>\n<translation/></entry>"),
       "line 3: a <translation> without an id"},
      {"identifier without id", "<kvtml><identifiers><identifier/></identifiers></kvtml>",
       "line 1: an <identifier> without an id"},
      // An entity of the file's own is neither expanded nor dropped unseen.
      {"own entity",
       "<!DOCTYPE kvtml [<!ENTITY e 'gato'>]>\n<kvtml version='2.0'>" + std::string(kIdentifiers) +
           "<entries><entry id='1'><translation id='0'><text>&e;</text></translation></entry>"
           "</entries></kvtml>",
       "line 2: the entity &e; is not read; write the text itself"},
      // The classic expansion bomb: the parser's own limits stop it.
      {"expansion bomb",
       "<!DOCTYPE kvtml [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
       "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
       "<!ENTITY f '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
       "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'><!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>"
       "]>\n<kvtml version='2.0'>" +
           std::string(kIdentifiers) +
           "<entries><entry id='1'><translation id='0'><text>&i;</text></translation></entry>"
           "</entries></kvtml>",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvtmlLesson lesson;
    std::string error;
    EXPECT_FALSE(ParseKvtml(c.xml, &lesson, &error));
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(KvtmlReaderTest, SoundLinksNameLocalFiles) {
  TempFolder folder;
  // The percent sign is part of this file's name on disk; the check at the end of the test needs
  // it.
  WriteHostFile(folder.Make("a%20b.ogg"), "x");
  struct Case {
    std::string link;
    bool local;
    std::string path;
  };
  // A file link may have no host or localhost; another host or another scheme is not local. %00 is
  // refused, as a path cannot hold a zero byte. The expected "días" is split into two literals
  // because a hex escape takes every hex digit after it, and the "a" would be read into \xAD.
  const Case cases[] = {
      {"s/gato.ogg", true, "/lesson/s/gato.ogg"},
      {"/abs/gato.ogg", true, "/abs/gato.ogg"},
      {"file:///home/me/buenos%20d%C3%ADas.ogg", true,
       "/home/me/buenos d\xC3\xAD"
       "as.ogg"},
      {"file://localhost/x.ogg", true, "/x.ogg"},
      {"file:/x.ogg", true, "/x.ogg"},
      {"file://server/x.ogg", false, ""},
      {"http://example.org/x.ogg", false, ""},
      {"", false, ""},
      {"file:%00", false, ""},
      // A relative link is unescaped only when the name as written is not there.
      {"caf%C3%A9.ogg", true, "/lesson/caf\xC3\xA9.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::string path;
    EXPECT_EQ(KvtmlSoundPath(c.link, "/lesson", &path), c.local);
    // For a refused link only the result counts; the path is not looked at.
    if (c.local) {
      EXPECT_EQ(path, c.path);
    }
  }
  std::string path;
  // The file exists under the name as written, so the link must not turn into "a b.ogg".
  ASSERT_TRUE(KvtmlSoundPath("a%20b.ogg", folder.path(), &path));
  EXPECT_EQ(path, folder.path() + "/a%20b.ogg");
}

}  // namespace
