/*
 * Checks tool identity: the global current_tool_var, setting it from a program name or directly,
 * each tool's display name, file name and log code, the fixed version texts, and the full path of
 * a tool file. CurrentToolTest restores tt_hub after each test, so every test starts from the same
 * tool.
 */
#include "environment/My_types.h"

#include <gtest/gtest.h>

namespace My_types {
namespace {

using namespace My_types_mini;

class CurrentToolTest : public ::testing::Test {
 protected:
  void TearDown() override { current_tool_var = tt_hub; }
};

TEST_F(CurrentToolTest, StartsAsControllerUntilSet) { EXPECT_EQ(current_tool_var, tt_hub); }

TEST_F(CurrentToolTest, MatchesShortFileNameOrStemIgnoringCase) {
  const std::u16string concordancer = GetShortToolFilename(tt_kwicer);
  ASSERT_FALSE(concordancer.empty());
  std::u16string upper = concordancer;
  // ASCII-only upper-casing, since 'a' (97) minus 32 is 'A' (65). Non-ASCII letters are left
  // alone.
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c -= 32;
  // Drops the last extension. With no dot, rfind gives npos and substr(0, npos) keeps the whole
  // name.
  const std::u16string stem = concordancer.substr(0, concordancer.rfind(u'.'));

  // Matching ignores letter case and any leading folder, and accepts the name without its
  // extension. Anything else, including an empty name or a stem with an extra letter, gives
  // tt_no_tool_at_all.
  struct Case {
    std::u16string name;
    tool_type expected;
  } cases[] = {
      {upper, tt_kwicer},
      {u"/opt/suite/bin/" + stem, tt_kwicer},
      {GetShortToolFilename(tt_library_tool), tt_library_tool},
      {u"vt7", tt_no_tool_at_all},
      {u"", tt_no_tool_at_all},
      {stem + u"x", tt_no_tool_at_all},
  };
  for (const Case& c : cases) {
    // Reset before each case, so a no-match result is shown to overwrite the tool rather than
    // leave an earlier value.
    current_tool_var = tt_hub;
    SetCurrentToolByName(c.name);
    EXPECT_EQ(current_tool_var, c.expected);
  }
}

TEST_F(CurrentToolTest, TestProgramIsNoTool) {
  // With no argument the running program decides, and the test binary matches no tool.
  SetCurrentTool();
  EXPECT_EQ(current_tool_var, tt_no_tool_at_all);
  SetCurrentTool(tt_ngrammer);
  EXPECT_EQ(current_tool_var, tt_ngrammer);
}

TEST(ToolNames, FileNamesFollowDisplayNames) {
  // Tools with no display name must have no file name. The rest must have file names without
  // spaces that end in "7.exe", or "7.dll" for the library tool.
  for (int t = 0; t < kToolCount; ++t) {
    const auto tool = static_cast<tool_type>(t);
    const std::u16string name = Tool_Name(tool);
    const std::u16string file = GetShortToolFilename(tool);
    if (name.empty()) {
      EXPECT_TRUE(file.empty()) << t;
      continue;
    }
    EXPECT_EQ(file.find(u' '), std::u16string::npos) << t;
    const std::u16string suffix = tool == tt_library_tool ? u"7.dll" : u"7.exe";
    ASSERT_GE(file.size(), suffix.size());
    EXPECT_EQ(file.substr(file.size() - suffix.size()), suffix) << t;
  }
  for (tool_type nameless :
       {tt_any_main_tool, tt_spare_convert16bit, tt_spare_webgetter, tt_tavvel, tt_no_tool_at_all})
    EXPECT_TRUE(Tool_Name(nameless).empty()) << int{nameless};
  EXPECT_NE(Tool_Name(tt_library_tool).find(u"VT7"), std::u16string::npos);
}

TEST(ToolNames, LogCodesAreOneToFourCapitals) {
  // A code, where present, is at most four units long and starts with an ASCII capital.
  for (int t = 0; t < kToolCount; ++t) {
    const std::u16string code = ToolShortCode(static_cast<tool_type>(t));
    if (code.empty()) continue;
    EXPECT_LE(code.size(), 4u);
    EXPECT_TRUE(code[0] >= u'A' && code[0] <= u'Z');
  }
  EXPECT_EQ(ToolShortCode(tt_hub), u"VT7");
  for (tool_type codeless : {tt_any_main_tool, tt_spare_convert16bit, tt_spare_webgetter,
                             tt_update_checker, tt_no_tool_at_all})
    EXPECT_TRUE(ToolShortCode(codeless).empty()) << int{codeless};
}

TEST(VersionTexts, HaveTheirFixedForms) {
  EXPECT_EQ(CurrentVTMajorVersion100Str(), u"7.0.0.100");
  EXPECT_EQ(VantrellControllerCaption(), u"Vantrell Tools 7.0");
  const std::u16string url = VantrellHelpURL();
  EXPECT_NE(url.find(u"/downloads/version7/HTML/"), std::u16string::npos);
  EXPECT_EQ(IntToSingle(-3), -3.0f);
  // 4000000000 does not fit in a signed 32-bit integer, so this checks the unsigned path. Both
  // sides round to the same float.
  EXPECT_EQ(CardinalToSingle(4000000000u), 4e9f);
}

TEST(FullToolFilename, SitsBesideTheRunningProgram) {
  const std::u16string full = GetFullToolFilename(tt_kwicer);
  const std::u16string self = RunningProgramPath();
  // The folder keeps its trailing slash. If there were no slash, npos + 1 would wrap to 0 and give
  // an empty folder.
  const std::u16string folder = self.substr(0, self.rfind(u'/') + 1);
  EXPECT_EQ(full, folder + GetShortToolFilename(tt_kwicer));
}

}  // namespace
}  // namespace My_types
