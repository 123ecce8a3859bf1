// The help page of the device image: one self-contained file that opens anywhere.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace {

std::string HelpPage() {
  return ReadHostFile(std::string(VERBARIUM_IMAGE_DIR) + "/Program Files/Verbarium/help/help.htm");
}

TEST(HelpPage, IsSelfContained) {
  const std::string page = HelpPage();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("</html>"), std::string::npos);
  // Nothing to fetch and nothing to run: no scripts, no files or addresses outside it.
  for (const char* outside : {"<script", "src=", "http:", "https:", "<link", "@import", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // Every link leads to a section of the page itself.
  std::set<std::string> ids;
  const std::regex id_pattern("id=\"([^\"]+)\"");
  for (std::sregex_iterator it(page.begin(), page.end(), id_pattern), end; it != end; ++it) {
    ids.insert((*it)[1]);
  }
  const std::regex link_pattern("href=\"([^\"]*)\"");
  int links = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), link_pattern), end; it != end; ++it) {
    const std::string target = (*it)[1];
    ++links;
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(target[0], '#') << target;
    EXPECT_TRUE(ids.count(target.substr(1))) << target;
  }
  EXPECT_GT(links, 0);
}

TEST(HelpPage, CoversWhatTheUserMeets) {
  const std::string page = HelpPage();
  for (const char* topic :
       {"\\My Documents\\VRBS", "Learning List", "Review Words", "Word MC", "Meaning MC",
        "Listening MC", "Typing Exercise", "Review Word Options", "Learning List Manager",
        "Add a WordFile", "Drop this WordFile", "Reset WordFile Scores", "Left", "Up", "Right",
        "Down", "Display word bits progressively", "After Meaning (Last)"}) {
    EXPECT_NE(page.find(topic), std::string::npos) << topic;
  }
}

}  // namespace
