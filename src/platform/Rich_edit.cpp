/*
 * Keeps the rich-edit model: the text with each line break held as one CR, a sorted list of line
 * starts and one attribute record per character. Searches run over the text or over a case-folded
 * copy, built lazily, whose positions match the text unit for unit, so a hit maps straight back.
 * The selection attribute object formats through Perform, which hands EM_SETCHARFORMAT records to
 * SetCharFormat to apply their masked colours and styles. Selection, scrolling and line queries
 * clamp their inputs, and SetText resets attributes, selection, scrolling and the folded cache.
 */
#include "platform/Rich_edit.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/Case_mapping.h"
#include "platform/Rounding.h"

namespace Platform {

namespace {

// Code points around a position, for word boundaries.
char32_t CodePointBefore(std::u16string_view s, size_t index) {
  // Position 0 has no code point before it; 0 is no word character, so the text's start, like its
  // end, counts as a word boundary.
  if (index == 0) return 0;
  char16_t low = s[index - 1];
  // An unpaired surrogate comes back as the unit itself.
  if (U16_IS_TRAIL(low) && index >= 2 && U16_IS_LEAD(s[index - 2])) {
    return U16_GET_SUPPLEMENTARY(s[index - 2], low);
  }
  return low;
}

char32_t CodePointAt(std::u16string_view s, size_t index) {
  if (index >= s.size()) return 0;
  char16_t high = s[index];
  if (U16_IS_LEAD(high) && index + 1 < s.size() && U16_IS_TRAIL(s[index + 1])) {
    return U16_GET_SUPPLEMENTARY(high, s[index + 1]);
  }
  return high;
}

bool IsWordChar(char32_t c) {
  // Letters, marks and decimal digits count as word characters, by their general category.
  return c != 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

// Each code point case-folded, keeping the length unit for unit.
std::u16string FoldedCopy(std::u16string_view s) {
  std::u16string out(s);
  for (size_t i = 0; i < out.size();) {
    const char32_t c = CodePointAt(out, i);
    const size_t units = U16_LENGTH(c);
    const char32_t f = FoldCaseChar(c);
    // A code point whose folded form needs another number of units stays as it is, so each
    // position in the copy matches the same one in the original.
    if (static_cast<size_t>(U16_LENGTH(f)) == units) {
      if (units == 1) {
        out[i] = static_cast<char16_t>(f);
      } else {
        out[i] = U16_LEAD(f);
        out[i + 1] = U16_TRAIL(f);
      }
    }
    i += units;
  }
  return out;
}

}  // namespace

// Selection attributes.

TColor TTextAttributes::Color() const {
  // The first selected character stands for the whole selection.
  return edit_.SelLength() > 0 ? edit_.Attributes(edit_.SelStart()).Color
                               : edit_.DefaultAttributes().Color;
}

TFontStyles TTextAttributes::Style() const {
  return edit_.SelLength() > 0 ? edit_.Attributes(edit_.SelStart()).Style
                               : edit_.DefaultAttributes().Style;
}

void TTextAttributes::SetColor(TColor color) {
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  f.dwMask = CFM_COLOR;
  f.crTextColor = static_cast<uint32_t>(color);
  // Sent with SCF_SELECTION, so an empty selection changes no character.
  edit_.Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<intptr_t>(&f));
}

void TTextAttributes::SetStyle(TFontStyles style) {
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  // All four style bits are masked, so styles absent from the set are cleared, not kept.
  f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  f.dwEffects = (style.Contains(TFontStyle::fsBold) ? CFE_BOLD : 0) |
                (style.Contains(TFontStyle::fsItalic) ? CFE_ITALIC : 0) |
                (style.Contains(TFontStyle::fsUnderline) ? CFE_UNDERLINE : 0) |
                (style.Contains(TFontStyle::fsStrikeOut) ? CFE_STRIKEOUT : 0);
  edit_.Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<intptr_t>(&f));
}

// Text and attributes.

void TRichEdit::SetText(std::u16string_view text) {
  chars_.clear();
  chars_.reserve(text.size());
  // Each break adds the position after its CR, with CR LF collapsed by skipping the LF:
  // "a\r\nb\nc" becomes "a\rb\rc" with line starts {0, 2, 4}.
  line_starts_.assign(1, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      c = u'\r';
      line_starts_.push_back(static_cast<int32_t>(chars_.size() + 1));
    }
    chars_.push_back(c);
  }
  // Old attributes, selection and folded copy refer to positions of the previous text, so all are
  // reset here.
  attributes_.assign(chars_.size(), defaults_);
  folded_valid_ = false;
  sel_start_ = sel_length_ = 0;
  first_visible_line_ = 0;
}

std::u16string TRichEdit::Text() const {
  std::u16string out;
  out.reserve(chars_.size() + line_starts_.size());
  for (char16_t c : chars_) {
    out.push_back(c);
    if (c == u'\r') out.push_back(u'\n');
  }
  return out;
}

const TCharAttributes& TRichEdit::Attributes(int32_t index) const {
  if (index < 0 || index >= TextLength()) return defaults_;
  return attributes_[index];
}

void TRichEdit::SetDefaultAttributes(const TCharAttributes& a) {
  defaults_ = a;
  attributes_.assign(chars_.size(), defaults_);
}

void TRichEdit::SetAttributes(int32_t start, int32_t length, const TCharAttributes& a) {
  // A negative length counts as zero and the sum is taken in 64 bits; with 8 characters, start 5
  // and length 10 fill [5, 8).
  const int32_t from = std::clamp(start, 0, TextLength());
  const int32_t to = std::clamp<int64_t>(int64_t{start} + std::max(length, 0), from, TextLength());
  std::fill(attributes_.begin() + from, attributes_.begin() + to, a);
}

// Selection.

void TRichEdit::SetSelStart(int32_t start) {
  sel_start_ = std::clamp(start, 0, TextLength());
  sel_length_ = 0;
}

void TRichEdit::SetSelLength(int32_t length) {
  // With 10 characters and SelStart 7, any length above 3 becomes 3.
  sel_length_ = std::clamp(length, 0, TextLength() - sel_start_);
}

std::u16string TRichEdit::SelText() const { return chars_.substr(sel_start_, sel_length_); }

// Searching.

const std::u16string& TRichEdit::Folded() const {
  if (!folded_valid_) {
    folded_ = FoldedCopy(chars_);
    folded_valid_ = true;
  }
  return folded_;
}

int32_t TRichEdit::FindText(std::u16string_view text, int32_t start, int32_t length,
                            TSearchTypes options) const {
  if (text.empty() || start < 0 || start >= TextLength() || length <= 0) return -1;
  const size_t end = std::min<int64_t>(int64_t{start} + length, TextLength());
  const bool match_case = options.Contains(TSearchType::stMatchCase);
  const std::u16string folded_text = match_case ? std::u16string() : FoldedCopy(text);
  const std::u16string_view needle = match_case ? text : std::u16string_view(folded_text);
  // Cut at start + length, capped at the text, so no hit runs past the searched range.
  const std::u16string_view hay =
      std::u16string_view(match_case ? chars_ : Folded()).substr(0, end);
  const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
  for (auto from = hay.begin() + start;;) {
    const auto hit = std::search(from, hay.end(), searcher);
    if (hit == hay.end()) return -1;
    const size_t pos = hit - hay.begin();
    // Neighbours come from the original text, valid because folding keeps positions; "cat" in
    // "concat cat" rejects the hit at 3 (n before it) and returns 7.
    if (!options.Contains(TSearchType::stWholeWord) ||
        (!IsWordChar(CodePointBefore(chars_, pos)) &&
         !IsWordChar(CodePointAt(chars_, pos + needle.size())))) {
      return static_cast<int32_t>(pos);
    }
    // A rejected hit resumes one unit further, so overlapping occurrences are still tried.
    from = hit + 1;
  }
}

// Lines and scrolling.

int32_t TRichEdit::LineFromChar(int32_t index) const {
  index = std::clamp(index, 0, TextLength());
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), index);
  return static_cast<int32_t>(after - line_starts_.begin()) - 1;
}

int32_t TRichEdit::LineIndex(int32_t line) const {
  if (line < 0 || line >= LineCount()) return -1;
  return line_starts_[line];
}

int32_t TRichEdit::VisibleLineCount() const {
  // A client height of 200 and a font height of -16 give 12.5, which rounds to 12.
  const int32_t height = font_.Height < 0 ? -font_.Height : font_.Height;
  // A zero height would divide by zero, so one line is assumed.
  if (height == 0) return 1;
  return std::max(1, Round(static_cast<double>(client_height_) / height));
}

void TRichEdit::ScrollBy(int32_t lines) {
  // LineCount is at least one, as line_starts_ always holds 0, so the range [0, LineCount() - 1]
  // is never empty.
  first_visible_line_ = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{first_visible_line_} + lines, 0, LineCount() - 1));
}

void TRichEdit::ScrollCaretIntoView() {
  const int32_t line = LineFromChar(sel_start_);
  const int32_t visible = VisibleLineCount();
  if (line < first_visible_line_) {
    first_visible_line_ = line;
  } else if (line >= first_visible_line_ + visible) {
    first_visible_line_ = line - visible + 1;
  }
}

// Messages.

intptr_t TRichEdit::SetCharFormat(uintptr_t scope, const void* record) {
  if (record == nullptr) return 0;
  CHARFORMAT2W f;
  // Only cbSize is read first, so a record of another size is refused before the rest is read.
  std::memcpy(&f.cbSize, record, sizeof f.cbSize);
  if (f.cbSize != sizeof f) return 0;
  std::memcpy(&f, record, sizeof f);
  int32_t from = 0, to = TextLength();
  // SCF_ALL wins over SCF_SELECTION; with neither, nothing changes and 0 comes back.
  if (!(scope & SCF_ALL)) {
    if (!(scope & SCF_SELECTION)) return 0;
    from = sel_start_;
    to = sel_start_ + sel_length_;
  }
  auto apply = [&](TCharAttributes& a) {
    if (f.dwMask & CFM_COLOR) {
      // CFE_AUTOCOLOR restores the default colour; CFE_AUTOBACKCOLOR below removes the background.
      a.Color =
          (f.dwEffects & CFE_AUTOCOLOR) ? defaults_.Color : static_cast<TColor>(f.crTextColor);
    }
    if (f.dwMask & CFM_BACKCOLOR) {
      a.BackColor =
          (f.dwEffects & CFE_AUTOBACKCOLOR) ? kNoColour : static_cast<TColor>(f.crBackColor);
    }
    const std::pair<uint32_t, TFontStyle> styles[] = {{CFM_BOLD, TFontStyle::fsBold},
                                                      {CFM_ITALIC, TFontStyle::fsItalic},
                                                      {CFM_UNDERLINE, TFontStyle::fsUnderline},
                                                      {CFM_STRIKEOUT, TFontStyle::fsStrikeOut}};
    for (const auto& [bit, style] : styles) {
      // A style changes only when its bit is in dwMask; the same bit in dwEffects then sets or
      // clears it.
      if (!(f.dwMask & bit)) continue;
      if (f.dwEffects & bit) {
        a.Style.Include(style);
      } else {
        a.Style.Exclude(style);
      }
    }
  };
  for (int32_t i = from; i < to; ++i) apply(attributes_[i]);
  return 1;
}

intptr_t TRichEdit::Perform(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case WM_SETREDRAW:
      redraw_ = wparam != 0;
      return 0;
    case EM_GETSEL:
      return (static_cast<intptr_t>(sel_start_ + sel_length_) << 16) | (sel_start_ & 0xFFFF);
    case EM_SETSEL: {
      const int64_t from = static_cast<int32_t>(wparam), to = static_cast<int32_t>(lparam);
      // A negative start moves the caret to the end of the text with nothing selected.
      if (from < 0) {
        SetSelStart(TextLength());
        return 0;
      }
      // A negative end means the text's end; the ends may come in either order, so 5 and 2 select
      // from 2 to 5.
      const int64_t end = to < 0 ? TextLength() : to;
      SetSelStart(static_cast<int32_t>(std::min(from, end)));
      SetSelLength(
          static_cast<int32_t>(std::min<int64_t>(std::max(from, end), TextLength()) - sel_start_));
      return 0;
    }
    case EM_LINESCROLL:
      ScrollBy(static_cast<int32_t>(lparam));
      return 1;
    case EM_SCROLLCARET:
      ScrollCaretIntoView();
      return 1;
    case EM_GETLINECOUNT:
      return LineCount();
    case EM_LINEINDEX:
      // -1 stands for the caret's line.
      return LineIndex(static_cast<int32_t>(wparam) == -1 ? LineFromChar(sel_start_)
                                                          : static_cast<int32_t>(wparam));
    case EM_LINEFROMCHAR:
      return LineFromChar(static_cast<int32_t>(wparam) == -1 ? sel_start_
                                                             : static_cast<int32_t>(wparam));
    case EM_GETFIRSTVISIBLELINE:
      return first_visible_line_;
    case EM_SETMARGINS:
      // Left margin from lParam's low word, right from its high word, each only when its flag is
      // set.
      if (wparam & EC_LEFTMARGIN) left_margin_ = static_cast<int32_t>(lparam & 0xFFFF);
      if (wparam & EC_RIGHTMARGIN) right_margin_ = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
      return 0;
    case EM_GETMARGINS:
      return (static_cast<intptr_t>(right_margin_) << 16) | left_margin_;
    case EM_SETCHARFORMAT:
      return SetCharFormat(wparam, reinterpret_cast<const void*>(lparam));
    default:
      return 0;
  }
}

}  // namespace Platform
