// A rich-text edit control as a model: its text, the colours and styles of
// every character, the selection, searching, the lines and the scrolling
// state the text viewers drive, and the window messages they send by number.
// It draws nothing; it is saved as RTF (see Rtf_writer.h).
//
// Text: every line break of the text given (CR LF, CR or LF) is held as one
// CR, so a position counts a line break as one character. Text() gives the
// breaks back as CR LF. Positions and lengths are in UTF-16 code units.
//
// Characters: each has a font colour, a background colour (kNoColour: none)
// and font styles. Setting the text resets them to the control's defaults.
//
// Lines are the text's paragraphs (the model does not wrap). The visible
// lines are the client height over the font's absolute height, rounded, at
// least one. Scrolling keeps the first visible line within the text.
//
// Messages (Perform): WM_SETREDRAW, EM_GETSEL, EM_SETSEL, EM_LINESCROLL,
// EM_SCROLLCARET, EM_GETLINECOUNT, EM_LINEINDEX, EM_LINEFROMCHAR,
// EM_GETFIRSTVISIBLELINE, EM_SETMARGINS, EM_GETMARGINS and EM_SETCHARFORMAT
// with a CHARFORMAT2 record (its 116 bytes; any other cbSize is refused) at
// the address in lParam. Unknown messages give 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

namespace Platform {

inline constexpr TColor kNoColour = 0x1FFFFFFF;  // the platform's clNone

// Messages and their flags.
inline constexpr uint32_t WM_SETREDRAW = 0x000B;
inline constexpr uint32_t EM_GETSEL = 0x00B0;
inline constexpr uint32_t EM_SETSEL = 0x00B1;
inline constexpr uint32_t EM_LINESCROLL = 0x00B6;
inline constexpr uint32_t EM_SCROLLCARET = 0x00B7;
inline constexpr uint32_t EM_GETLINECOUNT = 0x00BA;
inline constexpr uint32_t EM_LINEINDEX = 0x00BB;
inline constexpr uint32_t EM_LINEFROMCHAR = 0x00C9;
inline constexpr uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr uint32_t EM_SETMARGINS = 0x00D3;
inline constexpr uint32_t EM_GETMARGINS = 0x00D4;
inline constexpr uint32_t EM_SETCHARFORMAT = 0x0444;

inline constexpr uint32_t EC_LEFTMARGIN = 0x0001;
inline constexpr uint32_t EC_RIGHTMARGIN = 0x0002;
inline constexpr uint32_t SCF_SELECTION = 0x0001;
inline constexpr uint32_t SCF_ALL = 0x0004;

inline constexpr uint32_t CFM_BOLD = 0x00000001;
inline constexpr uint32_t CFM_ITALIC = 0x00000002;
inline constexpr uint32_t CFM_UNDERLINE = 0x00000004;
inline constexpr uint32_t CFM_STRIKEOUT = 0x00000008;
inline constexpr uint32_t CFM_BACKCOLOR = 0x04000000;
inline constexpr uint32_t CFM_COLOR = 0x40000000;
inline constexpr uint32_t CFE_BOLD = 0x0001;
inline constexpr uint32_t CFE_ITALIC = 0x0002;
inline constexpr uint32_t CFE_UNDERLINE = 0x0004;
inline constexpr uint32_t CFE_STRIKEOUT = 0x0008;
inline constexpr uint32_t CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
inline constexpr uint32_t CFE_AUTOCOLOR = CFM_COLOR;

// The character format record as the control takes it: 116 bytes,
// little-endian, naturally aligned.
struct CHARFORMAT2W {
  uint32_t cbSize;
  uint32_t dwMask;
  uint32_t dwEffects;
  int32_t yHeight;
  int32_t yOffset;
  uint32_t crTextColor;
  uint8_t bCharSet;
  uint8_t bPitchAndFamily;
  char16_t szFaceName[32];
  uint16_t wWeight;
  int16_t sSpacing;
  uint32_t crBackColor;
  uint32_t lcid;
  uint32_t dwReserved;
  int16_t sStyle;
  uint16_t wKerning;
  uint8_t bUnderlineType;
  uint8_t bAnimation;
  uint8_t bRevAuthor;
  uint8_t bUnderlineColor;
};
static_assert(sizeof(CHARFORMAT2W) == 116 && offsetof(CHARFORMAT2W, szFaceName) == 26 &&
              offsetof(CHARFORMAT2W, wWeight) == 90 && offsetof(CHARFORMAT2W, crBackColor) == 96 &&
              offsetof(CHARFORMAT2W, sStyle) == 108 &&
              offsetof(CHARFORMAT2W, bUnderlineColor) == 115);

struct TCharAttributes {
  TColor Color = 0x000000;
  TColor BackColor = kNoColour;
  TFontStyles Style;
  friend bool operator==(const TCharAttributes&, const TCharAttributes&) = default;
};

// FindText options.
enum class TSearchType : uint8_t { stWholeWord, stMatchCase };
using TSearchTypes = EnumSet<TSearchType, 1>;

class TRichEdit;

// The selection's attributes (the platform's SelAttributes): reading gives
// those of the selection's first character, setting changes every selected
// character; with nothing selected they are the defaults and setting does
// nothing.
class TTextAttributes {
 public:
  explicit TTextAttributes(TRichEdit& edit) : edit_(edit) {}
  TColor Color() const;
  void SetColor(TColor color);
  TFontStyles Style() const;
  void SetStyle(TFontStyles style);

 private:
  TRichEdit& edit_;
};

class TRichEdit {
 public:
  TRichEdit() = default;
  TRichEdit(const TRichEdit&) = delete;
  TRichEdit& operator=(const TRichEdit&) = delete;

  // Text.
  void SetText(std::u16string_view text);
  std::u16string Text() const;                            // line breaks as CR LF
  const std::u16string& Chars() const { return chars_; }  // line breaks as CR
  int32_t TextLength() const { return static_cast<int32_t>(chars_.size()); }

  // Per-character attributes; Attributes(i) is the defaults out of range.
  const TCharAttributes& Attributes(int32_t index) const;
  const TCharAttributes& DefaultAttributes() const { return defaults_; }
  void SetDefaultAttributes(const TCharAttributes& a);  // also resets every character
  void SetAttributes(int32_t start, int32_t length, const TCharAttributes& a);

  // The font of the whole control: name and height (pixels, may be negative).
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // Selection, clamped to the text. The caret is at SelStart.
  int32_t SelStart() const { return sel_start_; }
  int32_t SelLength() const { return sel_length_; }
  void SetSelStart(int32_t start);  // empties the selection
  void SetSelLength(int32_t length);
  std::u16string SelText() const;
  TTextAttributes SelAttributes() { return TTextAttributes(*this); }

  // The position of the first occurrence of text within [start, start +
  // length) of Chars(), or -1. Case-insensitive (by the length-keeping case
  // mapping) unless stMatchCase; with stWholeWord neither neighbour of a hit
  // may be a letter, digit or mark. An empty text is never found.
  int32_t FindText(std::u16string_view text, int32_t start, int32_t length,
                   TSearchTypes options) const;

  // Lines.
  int32_t LineCount() const { return static_cast<int32_t>(line_starts_.size()); }
  int32_t LineFromChar(int32_t index) const;  // clamped to the text
  int32_t LineIndex(int32_t line) const;      // -1 for a line out of range

  // Geometry and window state.
  int32_t ClientHeight() const { return client_height_; }
  void SetClientHeight(int32_t height) { client_height_ = height > 0 ? height : 0; }
  int32_t VisibleLineCount() const;
  int32_t FirstVisibleLine() const { return first_visible_line_; }
  bool HandleAllocated() const { return has_window_; }
  void SetHandleAllocated(bool has_window) { has_window_ = has_window; }
  bool Focused() const { return focused_; }
  void SetFocus() { focused_ = has_window_; }
  bool RedrawEnabled() const { return redraw_; }
  int32_t LeftMargin() const { return left_margin_; }
  int32_t RightMargin() const { return right_margin_; }

  // Window messages by number, with the platform's parameters.
  intptr_t Perform(uint32_t message, uintptr_t wparam, intptr_t lparam);

 private:
  void ScrollBy(int32_t lines);
  void ScrollCaretIntoView();
  intptr_t SetCharFormat(uintptr_t scope, const void* record);
  const std::u16string& Folded() const;

  std::u16string chars_;
  std::vector<TCharAttributes> attributes_;
  std::vector<int32_t> line_starts_{0};
  mutable std::u16string folded_;  // chars_ case-folded, made on the first search
  mutable bool folded_valid_ = false;
  TCharAttributes defaults_;
  TFont font_;
  int32_t sel_start_ = 0;
  int32_t sel_length_ = 0;
  int32_t client_height_ = 200;
  int32_t first_visible_line_ = 0;
  int32_t left_margin_ = 0;
  int32_t right_margin_ = 0;
  bool has_window_ = true;
  bool focused_ = false;
  bool redraw_ = true;
};

}  // namespace Platform
