// The help page of the device image: one self-contained file that opens anywhere.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

std::string HelpPage() {
  return ReadHostFile(std::string(VERBARIUM_IMAGE_DIR) + "/Program Files/Verbarium/help/help.htm");
}

// The values of every name="..." attribute in the page, in order.
std::vector<std::string> AttributeValues(const std::string& page, const std::string& name) {
  std::vector<std::string> values;
  const std::string opening = " " + name + "=\"";
  for (size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at)) {
    at += opening.size();
    const size_t end = page.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(page.substr(at, end - at));
  }
  return values;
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
  for (const std::string& id : AttributeValues(page, "id"))
    ids.insert(id);
  const std::vector<std::string> links = AttributeValues(page, "href");
  for (const std::string& target : links) {
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(target[0], '#') << target;
    EXPECT_TRUE(ids.count(target.substr(1))) << target;
  }
  EXPECT_FALSE(links.empty());
}

TEST(HelpPage, CoversWhatTheUserMeets) {
  const std::string page = HelpPage();
  for (const char* topic :
       {"\\My Documents\\VRBS", "Learning List", "Review Words", "Word MC", "Meaning MC",
        "Listening MC", "Typing Exercise", "Review Word Options", "Learning List Manager",
        "Add a WordFile", "Drop this WordFile", "Reset WordFile Scores", "Left", "Up", "Right",
        "Down", "Display word bits progressively", "After Meaning (Last)",
        // bringing one's own words in, and where the device is
        "Drop it", "Name it", ".csv", ".kvtml", "Notes in Plain Text", "xwf build", "progress kept",
        "~/.local/share/verbarium/device", "My Documents/VRBS"}) {
    EXPECT_NE(page.find(topic), std::string::npos) << topic;
  }
}

}  // namespace
