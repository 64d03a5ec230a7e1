/*
 * Checks the rich-edit helpers against a Platform::TRichEdit. The ColourAllWords fixture sets the
 * text, builds a TSimpleSearchlist from its items and calls RichEdit_ColourAllTheseWords. That
 * call colours each hit with the wanted or avoided attributes, records each hit as a triple in
 * found, and returns the position the edit scrolls to. Found flattens the recorded triples so a
 * whole result compares in one assertion, and Starts keeps only their first values. Further tests
 * cover vertically centring a line, margins, colouring one section and scrolling to a position.
 */
#include "painting/Rtf_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "environment/Mykpsmall.h"

namespace Rtf_utils {
namespace {

using My_types::TMySearchFlags;
using Platform::TCharAttributes;
using Platform::TFontStyle;
using Useful_classes::T3LongintList;
using Useful_classes::TSimpleSearchlist;

// Both bounds, so a bare TItem matches whole words only unless a case gives other flags.
constexpr TMySearchFlags kWhole{My_types::myLeftBounded, My_types::myRightBounded};
constexpr TColor kWantedFont = 0x0000FF, kWantedBack = 0x00FFFF;
constexpr TColor kAvoidFont = 0x808080, kAvoidBack = 0xFFFF00;
// The same colours and styles as passed to the colouring call, bundled so a character's Attributes
// can be compared with them directly.
const TCharAttributes kWanted{kWantedFont, kWantedBack, {TFontStyle::fsBold}};
const TCharAttributes kAvoided{kAvoidFont, kAvoidBack, {TFontStyle::fsStrikeOut}};

struct TItem {
  std::u16string word;
  TMySearchFlags flags = kWhole;
};

class ColourAllWords : public ::testing::Test {
 protected:
  // One test installs a global yield hook that captures locals; clearing it here keeps later tests
  // from calling into a dead frame.
  void TearDown() override { Mykpsmall::AYieldProcessProc = nullptr; }

  // Every call replaces the text and builds a fresh list, but found and running are fixture
  // members and carry over between calls within one test.
  int32_t Colour(const std::u16string& text, const std::vector<TItem>& items,
                 const std::u16string& centre = u"", const TProgressEvent& progress = nullptr) {
    edit.SetText(text);
    TSimpleSearchlist list(Useful_classes::DefaultSimpleSearchSettings());
    for (const TItem& item : items) list.AddOne({item.word, 1, item.flags});
    return RichEdit_ColourAllTheseWords(edit, centre, kWantedFont, kWantedBack, kAvoidFont,
                                        kAvoidBack, kWanted.Style, kAvoided.Style, &list, &found,
                                        progress, running);
  }
  // Each triple is start, length and item index, so {9, 5, 0} is "river" at 9, five long, from the
  // first item.
  std::vector<std::array<int32_t, 3>> Found() const {
    std::vector<std::array<int32_t, 3>> out;
    for (int32_t i = 0; i < found.Count(); ++i) {
      const auto t = found.GetATriple(i);
      out.push_back({t.long0, t.long1, t.long2});
    }
    return out;
  }
  std::vector<int32_t> Starts() const {
    std::vector<int32_t> out;
    for (const auto& f : Found()) out.push_back(f[0]);
    return out;
  }

  Platform::TRichEdit edit;
  T3LongintList found;
  bool running = false;
};

TEST_F(ColourAllWords, RecordsInItemOrderAndScrollsToTheFirst) {
  // Hits are recorded in item order, not text order, and the return value and the selection are
  // the first recorded start, 9. Attributes at 13, the last letter of "river", are coloured, while
  // the space at 4 is not.
  EXPECT_EQ(Colour(u"bank and river", {{u"river"}, {u"bank"}}), 9);
  EXPECT_EQ(Found(), (std::vector<std::array<int32_t, 3>>{{9, 5, 0}, {0, 4, 1}}));
  EXPECT_FALSE(running);
  EXPECT_TRUE(edit.RedrawEnabled());
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.SelStart(), 9);
  EXPECT_EQ(edit.Attributes(0), kWanted);
  EXPECT_EQ(edit.Attributes(4), TCharAttributes{});
  EXPECT_EQ(edit.Attributes(13), kWanted);
}

TEST_F(ColourAllWords, LineBreaksCountOnce) {
  // "bank" is at index 3 of the string, but the CR LF pair counts as one position, so it is
  // recorded and coloured at 2.
  EXPECT_EQ(Colour(u"a\r\nbank", {{u"bank"}}), 2);
  EXPECT_EQ(Found(), (std::vector<std::array<int32_t, 3>>{{2, 4, 0}}));
  EXPECT_EQ(edit.Attributes(1), TCharAttributes{});
  EXPECT_EQ(edit.Attributes(2), kWanted);
}

// One bounded side: a hit with a letter on that side is passed over and the
// search goes on, so later hits of the item are still found.
TEST_F(ColourAllWords, OneSidedBoundsSkipHitsInsideWords) {
  // Positions: "bank" 4, "Bank" 10 (case is ignored), "banker" 15 and the "bank" inside
  // "riverbank" 27.
  const std::u16string text = u"the bank, Bank banker riverbank";
  struct Case {
    TMySearchFlags flags;
    std::vector<int32_t> starts;
  } cases[] = {
      {{My_types::myRightBounded}, {4, 10, 27}},  // "*bank"
      {{My_types::myLeftBounded}, {4, 10, 15}},   // "bank*"
      {kWhole, {4, 10}},                          // "bank"
      {{}, {4, 10, 15, 27}},                      // "*bank*"
  };
  // Starts must equal each case exactly, so each call leaves only its own hits in found.
  for (const Case& c : cases) {
    Colour(text, {{u"bank", c.flags}});
    EXPECT_EQ(Starts(), c.starts) << c.flags.Mask();
  }
}

TEST_F(ColourAllWords, CentreWordAndWordsToAvoid) {
  const TMySearchFlags avoid{My_types::myLeftBounded, My_types::myRightBounded,
                             My_types::mySW_To_Avoid};
  // Every hit is recorded, even those at or before "bird", and the return is the first recorded
  // start, 0. Only hits after the centre word are coloured, and the avoided item takes the avoided
  // attributes.
  EXPECT_EQ(Colour(u"cat dog cat bird cat dog", {{u"cat"}, {u"dog", avoid}}, u"bird"), 0);
  EXPECT_EQ(Starts(), (std::vector<int32_t>{0, 8, 17, 4, 21}));
  EXPECT_EQ(edit.Attributes(0), TCharAttributes{});  // at or before "bird": not coloured
  EXPECT_EQ(edit.Attributes(8), TCharAttributes{});
  EXPECT_EQ(edit.Attributes(4), TCharAttributes{});
  EXPECT_EQ(edit.Attributes(17), kWanted);
  EXPECT_EQ(edit.Attributes(21), kAvoided);
  // A centre word that is not there colours everything.
  Colour(u"cat dog", {{u"cat"}}, u"cow");
  EXPECT_EQ(edit.Attributes(0), kWanted);
}

TEST_F(ColourAllWords, NothingToDoLeavesEverythingAlone) {
  // A triple placed beforehand shows that an empty item list returns -1 without clearing found.
  found.AddOne({1, 2, 3});
  EXPECT_EQ(Colour(u"bank", {}), -1);
  EXPECT_EQ(found.Count(), 1);
  EXPECT_TRUE(edit.RedrawEnabled());
  EXPECT_FALSE(edit.Focused());
  TSimpleSearchlist list(Useful_classes::DefaultSimpleSearchSettings());
  list.AddOne({u"bank", 1, kWhole});
  // With no found list and zero colours the call returns -1 and leaves the text uncoloured.
  EXPECT_EQ(
      RichEdit_ColourAllTheseWords(edit, u"", 0, 0, 0, 0, {}, {}, &list, nullptr, nullptr, running),
      -1);
  EXPECT_EQ(edit.Attributes(0), TCharAttributes{});
  // Empty items (also after their CRs go) are skipped, not searched for ever.
  EXPECT_EQ(Colour(u"a bank", {{u""}, {u"\r"}, {u"bank"}}), 2);
  EXPECT_EQ(Found(), (std::vector<std::array<int32_t, 3>>{{2, 4, 2}}));
  // No hits: -1, nothing recorded.
  EXPECT_EQ(Colour(u"a bank", {{u"river"}}), -1);
  EXPECT_TRUE(Found().empty());
}

TEST_F(ColourAllWords, ClearingRunningStopsAfterTheCurrentHit) {
  std::vector<int32_t> percents;
  // The progress callback runs once per item with the item index times 100 over the count,
  // truncated: 0, 33, 66. Clearing running at 33 stops before the second item is searched, so the
  // later calls are the ones after the stop.
  Colour(u"a b a b a b", {{u"a"}, {u"b"}, {u"a"}}, u"", [&](int32_t percent) {
    percents.push_back(percent);
    if (percent > 0) running = false;
  });
  EXPECT_EQ(percents, (std::vector<int32_t>{0, 33, 66}));
  EXPECT_EQ(Starts(), (std::vector<int32_t>{0, 4, 8}));  // the first item only
  // Cleared during the yield after a hit: that hit is still coloured, no later one.
  int yields = 0;
  // The third yield comes right after the hit at 4 is coloured, so 4 keeps the wanted attributes
  // and 8 stays plain.
  Mykpsmall::AYieldProcessProc = [&] {
    if (++yields == 3) running = false;  // the item's yield, then one per hit
  };
  Colour(u"a b a b a b", {{u"a"}, {u"b"}});
  EXPECT_EQ(Starts(), (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(edit.Attributes(4), kWanted);
  EXPECT_EQ(edit.Attributes(8), TCharAttributes{});
  EXPECT_FALSE(running);
}

TEST(RtfUtils, CentreLine) {
  // Each case gives client height, font height, line to centre and the first visible line expected
  // afterwards.
  struct Case {
    int32_t client, font, line, first;
  } cases[] = {
      {130, 13, 20, 16}, {65, 13, 20, 19},   {91, 13, 20, 17}, {32, 13, 20, 20},
      {130, 13, 2, 0},   {130, -13, 20, 16}, {130, 0, 20, 20},
  };
  for (const Case& c : cases) {
    Platform::TRichEdit edit;
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"x\n";
    edit.SetText(text);
    edit.SetClientHeight(c.client);
    edit.Font().Height = c.font;
    // The edit is scrolled five lines first, so each expected first line shows the result does not
    // depend on where the view started.
    edit.Perform(Platform::EM_LINESCROLL, 0, 5);
    CentreLineVerticallyInEdit(edit, c.line);
    EXPECT_EQ(edit.FirstVisibleLine(), c.first) << c.client << " " << c.font << " " << c.line;
  }
}

TEST(RtfUtils, MarginsSectionsAndScrolling) {
  Platform::TRichEdit edit;
  edit.SetText(u"one two three");
  SetRicheditMargins(edit, 12, 30);
  EXPECT_EQ(edit.LeftMargin(), 12);
  EXPECT_EQ(edit.RightMargin(), 30);
  // The triple {4, 3, 0} colours positions 4 to 6, "two", so 5 changes and 7 does not.
  RichEdit_ColourASection(edit, 0x112233, 0x445566, {4, 3, 0}, {TFontStyle::fsItalic});
  EXPECT_EQ(edit.Attributes(5), (TCharAttributes{0x112233, 0x445566, {TFontStyle::fsItalic}}));
  EXPECT_EQ(edit.Attributes(7), TCharAttributes{});
  // A negative position does nothing, not even focusing the edit.
  RichEdit_ScrollToPOsition(edit, -1);
  EXPECT_FALSE(edit.Focused());
  edit.SetHandleAllocated(false);
  // Without a window handle the scroll leaves the selection at 4; once the handle exists the same
  // call focuses the edit and moves the selection to 8.
  RichEdit_ScrollToPOsition(edit, 8);
  EXPECT_EQ(edit.SelStart(), 4);
  edit.SetHandleAllocated(true);
  RichEdit_ScrollToPOsition(edit, 8);
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.SelStart(), 8);
}

}  // namespace
}  // namespace Rtf_utils
