/*
 * Tests the header control through a form that holds it: sections laid side by side, hit tests for
 * sections and dividers, divider drags and clicks fed in as form mouse events, and owner drawing
 * during form painting. Each test builds a fresh HeaderForm, whose handlers append one text line
 * per event to events, so each expectation compares the exact order of events raised.
 */
#include "platform/Header_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"

namespace {

using namespace Platform;

// A form with a header of sections 100, 60 and 80 wide, recording its events.
struct HeaderForm {
  TForm form{nullptr};
  THeaderControl* header;
  std::vector<std::u16string> events;

  HeaderForm() {
    form.SetBounds(0, 0, 400, 200);
    header = new THeaderControl(&form);
    // Making the form the parent is what lets the form's mouse handling and painting reach the
    // header in every test below.
    header->SetParent(&form);
    header->SetBounds(0, 0, 300, 20);
    // Widths 100, 60 and 80 put the left edges at 0, 100 and 160 and the last right edge at 240,
    // so the header's last 60 pixels hold no section.
    for (int32_t width : {100, 60, 80}) {
      THeaderSection* section = header->Sections().Add();
      section->SetWidth(width);
      // The text is "s" followed by the index digit, giving s0, s1 and s2; one digit is enough
      // only while there are fewer than ten sections.
      section->SetText(u"s" + std::u16string(1, static_cast<char16_t>(u'0' + section->Index())));
    }
    header->OnSectionClick = [this](THeaderControl*, THeaderSection* s) {
      events.push_back(u"click " + s->Text());
    };
    header->OnSectionResize = [this](THeaderControl*, THeaderSection* s) {
      // The new width is part of the event text, so a drag shows each width it passed through.
      events.push_back(u"resize " + s->Text() + u" " + Num(s->Width()));
    };
    header->OnResize = [this](TObject*) { events.push_back(u"header resize"); };
  }
  // Widening each char works because std::to_string yields only ASCII digits and a minus sign.
  static std::u16string Num(int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
};

TEST(HeaderControl, SectionsLieSideBySideFromTheLeft) {
  HeaderForm f;
  THeaderSections& sections = f.header->Sections();
  EXPECT_EQ(sections.Items(0)->Left(), 0);
  EXPECT_EQ(sections.Items(2)->Left(), 160);
  EXPECT_EQ(sections.Items(2)->Right(), 240);
  // A negative width is clamped to 0, so section 1 now starts at 0 + 0 = 0.
  sections.Items(0)->SetWidth(-5);
  EXPECT_EQ(sections.Items(0)->Width(), 0);
  EXPECT_EQ(sections.Items(1)->Left(), 0);
  EXPECT_EQ(sections.Items(3), nullptr);
  EXPECT_EQ(sections.Items(-1), nullptr);
  // Deleting index 0 renumbers the rest, while index 7 is out of range and is ignored, leaving a
  // count of 2.
  sections.Delete(0);
  sections.Delete(7);
  EXPECT_EQ(sections.Count(), 2);
  EXPECT_EQ(sections.Items(0)->Text(), u"s1");
  EXPECT_EQ(sections.Items(1)->Index(), 1);
}

TEST(HeaderControl, PositionsFindSectionsAndDividers) {
  HeaderForm f;
  EXPECT_EQ(f.header->SectionAtPos(50), 0);
  EXPECT_EQ(f.header->SectionAtPos(120), 1);
  EXPECT_EQ(f.header->SectionAtPos(260), -1);  // past the last section
  // Divider 0 is the edge at 100; the test binds a reach that includes 98 and 103 but not 104.
  EXPECT_EQ(f.header->DividerAtPos(98), 0);
  EXPECT_EQ(f.header->DividerAtPos(103), 0);
  EXPECT_EQ(f.header->DividerAtPos(104), -1);
  EXPECT_EQ(f.header->DividerAtPos(240), 2);
  // A section dragged to nothing: its edge is still there to widen it again.
  f.header->Sections().Items(2)->SetWidth(0);
  // With section 2 at width 0, its edge at 160 coincides with section 1's right edge, and the
  // later section's divider is the one reported.
  EXPECT_EQ(f.header->DividerAtPos(160), 2);
}

TEST(HeaderControl, DraggingADividerResizesAsItGoes) {
  HeaderForm f;
  // A press at 101 is within reach of divider 0, so it starts tracking section 0 instead of
  // pressing a section.
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 101, 10);
  EXPECT_EQ(f.header->TrackedSection(), 0);
  f.form.HandleMouseMove(TShiftState{ssLeft}, 130, 10);
  f.form.HandleMouseMove(TShiftState{ssLeft}, 130, 12);  // no change, no event
  // Width would be -20 - 0; it is clamped to 0, which produces the second resize event.
  f.form.HandleMouseMove(TShiftState{ssLeft}, -20, 10);  // never below 0
  f.form.HandleMouseUp(mbLeft, TShiftState{}, -20, 10);
  // Only resize events: a drag raises no click, and resizing a section does not resize the header.
  EXPECT_EQ(f.events, (std::vector<std::u16string>{u"resize s0 130", u"resize s0 0"}));
  EXPECT_EQ(f.header->TrackedSection(), -1);
  EXPECT_EQ(f.header->Sections().Items(1)->Left(), 0);
}

TEST(HeaderControl, AClickIsAPressAndAReleaseOnTheSameSection) {
  HeaderForm f;
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 50, 10);
  EXPECT_EQ(f.header->PressedSection(), 0);
  // Released at 60, still inside section 0 where the press began, so this pair is the only one
  // that counts as a click.
  f.form.HandleMouseUp(mbLeft, TShiftState{}, 60, 10);
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 50, 10);
  f.form.HandleMouseUp(mbLeft, TShiftState{}, 130, 10);  // released on another section
  f.form.HandleMouseDown(mbRight, TShiftState{ssRight}, 130, 10);
  f.form.HandleMouseUp(mbRight, TShiftState{}, 130, 10);  // not the left button
  f.form.HandleMouseDown(mbLeft, TShiftState{ssLeft}, 270, 10);
  f.form.HandleMouseUp(mbLeft, TShiftState{}, 270, 10);  // past the sections
  EXPECT_EQ(f.events, (std::vector<std::u16string>{u"click s0"}));
  f.events.clear();
  // Widening the header from 300 to 320 raises OnResize once.
  f.header->SetBounds(0, 0, 320, 20);
  EXPECT_EQ(f.events, (std::vector<std::u16string>{u"header resize"}));
}

TEST(HeaderControl, OwnerDrawnSectionsArePaintedByTheHandler) {
  HeaderForm f;
  // Only section 1 becomes owner-drawn; the other two are still painted by the header itself.
  f.header->Sections().Items(1)->SetStyle(hsOwnerDraw);
  std::vector<TRect> drawn;
  f.header->OnDrawSection = [&](THeaderControl*, THeaderSection* s, const TRect& r, bool) {
    drawn.push_back(r);
    EXPECT_EQ(s->Index(), 1);
  };
  TFixedCanvas canvas;
  f.form.PaintForm(canvas);
  // The handler's rectangle spans section 1's left and right edges, 100 to 160, and the header's
  // full height of 20.
  EXPECT_EQ(drawn, (std::vector<TRect>{TRect{100, 0, 160, 20}}));
  std::vector<std::u16string> texts;
  for (const TTextRun& run : canvas.Texts()) texts.push_back(run.text);
  // Owner-drawn section text is left to the handler, so s1 is absent.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"s0", u"s2"}));  // plain ones
}

}  // namespace
