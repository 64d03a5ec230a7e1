/*
 * Drives a rich-edit control through its selection, FindText and window messages: it sets margins,
 * colours sections, scrolls, and colours every occurrence of a search list's words.
 * RichEdit_ColourAllTheseWords is the main path. It turns redrawing off and finds each item's hits
 * in turn. It passes over one-side-bounded hits by looking at a CR-free copy of the text, records
 * every kept hit, and colours those past the centre word through RichEdit_ColourASection, which
 * selects the section and then sets its background with RichEdit_SetSelBgColor. It then restores
 * redrawing, scrolls to the first recorded position and clears the caller's Running flag.
 */
#include "painting/Rtf_utils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "environment/Mykpsmall.h"
#include "platform/Rounding.h"

namespace Rtf_utils {

using Platform::TSearchType;
using Platform::TSearchTypes;

// Margins, colours and scrolling.

void SetRicheditMargins(TRichEdit& Edit, int32_t Left, int32_t Right) {
  // Left goes in the low 16 bits and Right in the high 16 bits, each masked first: Left 10 and
  // Right 20 give 0x0014000A.
  const intptr_t lparam = (Left & 0xFFFF) | (static_cast<intptr_t>(Right & 0xFFFF) << 16);
  Edit.Perform(Platform::EM_SETMARGINS, 0xFFFF, lparam);
}

void RichEdit_SetSelBgColor(TRichEdit& Edit, TColor Colour) {
  // Zero-initialised so that every field outside the mask stays 0; with only CFM_BACKCOLOR in the
  // mask, only the background changes.
  Platform::CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = Platform::CFM_BACKCOLOR;
  format.crBackColor = static_cast<uint32_t>(Colour);
  Edit.Perform(Platform::EM_SETCHARFORMAT, Platform::SCF_SELECTION,
               reinterpret_cast<intptr_t>(&format));
}

void RichEdit_ColourASection(TRichEdit& Edit, TColor FontColour, TColor BackColour,
                             const Basic_types::T3_longint_rec& Section, TFontStyles Styles) {
  // The selection must be set before the attributes, because both SelAttributes and
  // RichEdit_SetSelBgColor act on the current selection; the third field of Section is not read.
  Edit.SetSelStart(Section.long0);
  Edit.SetSelLength(Section.long1);
  Edit.SelAttributes().SetStyle(Styles);
  Edit.SelAttributes().SetColor(FontColour);
  RichEdit_SetSelBgColor(Edit, BackColour);
}

void CentreLineVerticallyInEdit(TRichEdit& Edit, int32_t Line) {
  const auto first = static_cast<int32_t>(Edit.Perform(Platform::EM_GETFIRSTVISIBLELINE, 0, 0));
  const int32_t height = std::abs(Edit.Font().Height);
  // A font of no height shows one line.
  const int32_t visible =
      height == 0 ? 1 : Platform::Round(static_cast<double>(Edit.ClientHeight()) / height);
  const int32_t wanted =
      visible > 1 ? std::max(0, Line - Platform::Round(visible / 2.0) + 1) : Line;
  // EM_LINESCROLL takes a relative count of lines, hence the difference from the first visible
  // line.
  if (wanted != first) Edit.Perform(Platform::EM_LINESCROLL, 0, wanted - first);
}

void RichEdit_ScrollToPOsition(TRichEdit& Edit, int32_t Pos) {
  if (Pos < 0 || !Edit.HandleAllocated()) return;
  Edit.SetFocus();
  Edit.SetSelStart(Pos);
  Edit.Perform(Platform::EM_SCROLLCARET, 0, 0);
}

// Colouring every word.

namespace {

bool IsLetter(char32_t c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }

// The code point ending just before `index`, or starting at it; 0 outside.
char32_t Before(std::u16string_view s, size_t index) {
  if (index == 0 || index > s.size()) return 0;
  char32_t c;
  size_t i = index;
  U16_PREV(s.data(), 0, i, c);
  return c;
}
char32_t At(std::u16string_view s, size_t index) {
  if (index >= s.size()) return 0;
  char32_t c;
  U16_GET(s.data(), 0, index, s.size(), c);
  return c;
}

std::u16string WithoutCr(std::u16string s) {
  s.erase(std::remove(s.begin(), s.end(), u'\r'), s.end());
  return s;
}

struct TColouring {
  TColor font, back;
  TFontStyles styles;
};

}  // namespace

int32_t RichEdit_ColourAllTheseWords(TRichEdit& Edit, const std::u16string& CentreWord,
                                     TColor WantedFont, TColor WantedBack, TColor AvoidFont,
                                     TColor AvoidBack, TFontStyles WantedStyles,
                                     TFontStyles AvoidStyles,
                                     const Useful_classes::TSimpleSearchlist* Searchlist,
                                     Useful_classes::T3LongintList* FoundList,
                                     const TProgressEvent& OnProgress, bool& Running) {
  // These early returns come before Running is set or FoundList is cleared, so the caller's state
  // stays untouched.
  if (Searchlist == nullptr || Searchlist->Count() == 0 || FoundList == nullptr) return -1;
  Running = true;
  FoundList->Clear();
  // Boundaries are tested on the text without CRs, where a line break is one
  // character as in the control.
  const std::u16string plain = WithoutCr(Edit.Text());
  const int32_t length = Edit.TextLength();
  Edit.Perform(Platform::WM_SETREDRAW, 0, 0);
  // When CentreWord is empty or not found, centre is -1, and every hit (pos >= 0) gets coloured.
  const int32_t centre =
      CentreWord.empty() ? -1 : Edit.FindText(CentreWord, 0, length, {TSearchType::stWholeWord});
  int32_t result = -1;
  const int32_t count = Searchlist->Count();
  for (int32_t i = 0; i < count; ++i) {
    // Widened to 64 bits so that i * 100 cannot overflow: item 3 of 4 reports 75. The report comes
    // before each item, so 100 is never sent.
    if (OnProgress) OnProgress(static_cast<int32_t>(int64_t{i} * 100 / count));
    Mykpsmall::MyYieldProcess();
    // A cleared Running does not break the loop: the remaining items still report progress and
    // yield, but nothing is searched.
    if (!Running) continue;
    const Useful_classes::TSimpleSearch_rec item = Searchlist->GetAValue(i);
    const std::u16string word = WithoutCr(item.seek);
    if (word.empty()) continue;  // nothing to find; searching for it would never advance
    const auto size = static_cast<int32_t>(word.size());
    const bool left = item.flags.Contains(My_types::myLeftBounded);
    const bool right = item.flags.Contains(My_types::myRightBounded);
    const TSearchTypes options =
        left && right ? TSearchTypes{TSearchType::stWholeWord} : TSearchTypes{};
    const TColouring colouring = item.flags.Contains(My_types::mySW_To_Avoid)
                                     ? TColouring{AvoidFont, AvoidBack, AvoidStyles}
                                     : TColouring{WantedFont, WantedBack, WantedStyles};
    int32_t pos = Edit.FindText(word, 0, length, options);
    while (pos >= 0 && Running) {
      // One bounded side: a letter there means the hit is inside a longer
      // word; it is passed over and the search goes on after its start.
      const bool rejected = (left != right) && ((right && IsLetter(At(plain, pos + size))) ||
                                                (left && IsLetter(Before(plain, pos))));
      if (!rejected) {
        const Basic_types::T3_longint_rec section{pos, size, i};
        FoundList->AddOne(section);
        Mykpsmall::MyYieldProcess();
        if (pos > centre) {
          RichEdit_ColourASection(Edit, colouring.font, colouring.back, section, colouring.styles);
        }
      }
      // A rejected hit moves on by one so that a later hit overlapping it can still be found; a
      // kept hit moves past its whole length, so kept hits of one word never overlap.
      const int32_t next = pos + (rejected ? 1 : size);
      pos = next < length ? Edit.FindText(word, next, length - next, options) : -1;
    }
    // FoundList keeps the order in which hits were found, so this is the first hit of the earliest
    // item that had any, not necessarily the lowest position.
    if (FoundList->Count() > 0) result = FoundList->GetATriple(0).long0;
  }
  Running = false;
  Edit.Perform(Platform::WM_SETREDRAW, 1, 0);
  if (result >= 0) RichEdit_ScrollToPOsition(Edit, result);
  return result;
}

}  // namespace Rtf_utils
