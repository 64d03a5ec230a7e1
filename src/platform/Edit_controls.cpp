/*
 * Implements the edit-like controls: plain and password edits, a multi-line memo, a numeric spin
 * edit, a date picker, and the file-name edit's property list. Two shared helpers paint a filled,
 * framed field box and a text line clipped inside it, and each control paints through them. Keys
 * named by WantsKey arrive in KeyDown, and characters arrive in KeyPress; a handler zeroes Key
 * once it consumes it. The setters for text, value and date skip Change when nothing changed, so
 * they invalidate and fire Change only on a real change.
 */
#include "platform/Edit_controls.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Format_pictures.h"
#include "platform/Number_conversions.h"

namespace Platform {

namespace {

void Frame(TCanvas& canvas, const TRect& rect, TColor colour) {
  canvas.SetBrushColor(colour);
  canvas.FrameRect(rect);
}

// A box in the window colour with a frame, focus shown by a darker frame.
void PaintFieldBox(TControl& control, TCanvas& canvas, bool focused) {
  const TRect rect{0, 0, control.Width(), control.Height()};
  // A control that is disabled, itself or through a parent, fills with the button face colour
  // instead of the window colour.
  canvas.SetBrushColor(StyleColour(control.EnabledAlongParents() ? clWindow : clBtnFace));
  canvas.FillRect(rect);
  Frame(canvas, rect, StyleColour(focused ? clHighlight : clBtnShadow));
}

void PaintLine(TControl& control, TCanvas& canvas, int32_t y, std::u16string_view text) {
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  canvas.SetFontColor(StyleColour(control.EnabledAlongParents() ? clWindowText : clGrayText));
  // Text is clipped to the box inside a 2-pixel margin and starts at x 4.
  canvas.TextRect(TRect{2, 2, control.Width() - 2, control.Height() - 2}, 4, y, text);
}

}  // namespace

// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 23);
}

void TCustomEdit::SetText(std::u16string text) { SetCaption(std::move(text)); }

void TCustomEdit::SetCaption(std::u16string caption) {
  // Equal text returns before Invalidate and Change, so setting the same text fires no OnChange.
  if (caption == Caption()) return;
  TWinControl::SetCaption(std::move(caption));
  Invalidate();
  Change();
}

void TCustomEdit::SetPasswordChar(char16_t c) {
  password_char_ = c;
  Invalidate();
}

std::u16string TCustomEdit::ShownText() const {
  const std::u16string text = Text();
  // One password character is shown per UTF-16 unit, so a surrogate pair shows as two.
  return password_char_ != 0 ? std::u16string(text.size(), password_char_) : text;
}

void TCustomEdit::PaintBox(TCanvas& canvas) { PaintFieldBox(*this, canvas, Focused()); }

void TCustomEdit::Paint(TCanvas& canvas) {
  PaintBox(canvas);
  const std::u16string shown = ShownText();
  // "Xg" has both an ascender and a descender, so its height covers a full line; the text and the
  // caret are centred on it.
  const int32_t height = canvas.TextHeight(u"Xg");
  PaintLine(*this, canvas, (Height() - height) / 2, shown);
  if (Focused()) {
    // The caret sits after the last character because typing only appends; x uses the same 4-pixel
    // start as PaintLine.
    const int32_t x = 4 + canvas.TextWidth(shown);
    canvas.SetPenColor(StyleColour(clWindowText));
    canvas.Line(x, (Height() - height) / 2, x, (Height() + height) / 2);
  }
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft && CanFocus()) SetFocus();
  TWinControl::MouseDown(button, shift, X, Y);
}

void TCustomEdit::KeyDown(uint16_t& Key, TShiftState shift) {
  TWinControl::KeyDown(Key, shift);
  if (Key == VK_BACK && !read_only_) {
    // Backspace is consumed even when the text is already empty.
    Key = 0;
    std::u16string text = Text();
    if (!text.empty()) {
      // A surrogate pair goes as one character.
      const bool pair = text.size() >= 2 && text.back() >= 0xDC00 && text.back() <= 0xDFFF;
      // Example: "a" followed by a surrogate pair is 3 units; the low surrogate at the back
      // removes 2, leaving "a".
      text.resize(text.size() - (pair ? 2 : 1));
      SetText(std::move(text));
    }
  }
}

void TCustomEdit::KeyPress(char16_t& Key) {
  TWinControl::KeyPress(Key);
  // Control characters, and any key in a read-only edit, leave Key unchanged.
  if (Key < u' ' || read_only_) return;
  SetText(Text() + Key);
  Key = 0;
}

bool TCustomEdit::WantsKey(uint16_t Key, TShiftState /*shift*/) const { return Key == VK_BACK; }

void TCustomEdit::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(StringProperty<TCustomEdit>(u"Text", &TCustomEdit::Text, &TCustomEdit::SetText));
  list.push_back(
      BoolProperty<TCustomEdit>(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly));
  // PasswordChar is published as an integer holding the character's code.
  TPropInfo password;
  password.Name = u"PasswordChar";
  password.Kind = TTypeKind::tkInteger;
  password.Get = [](TComponent& c) {
    return TPropValue(int64_t{static_cast<TCustomEdit&>(c).PasswordChar()});
  };
  password.Set = [](TComponent& c, const TPropValue& v) {
    const int64_t* n = std::get_if<int64_t>(&v);
    // A non-integer value, or a number outside 0..0xFFFF (the range of one UTF-16 unit), is
    // refused with false.
    if (n == nullptr || *n < 0 || *n > 0xFFFF) return false;
    static_cast<TCustomEdit&>(c).SetPasswordChar(static_cast<char16_t>(*n));
    return true;
  };
  list.push_back(std::move(password));
}

// TCustomMemo

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) { SetBounds(0, 0, 185, 89); }

std::u16string TCustomMemo::Text() const {
  std::u16string text;
  for (int32_t i = 0; i < lines_.Count(); ++i) {
    // Lines are joined with CR LF and no break after the last, so lines "a" and "" give "a\r\n".
    if (i > 0) text += u"\r\n";
    text += lines_.Strings(i);
  }
  return text;
}

void TCustomMemo::SetText(std::u16string text) {
  if (text == Text()) return;
  lines_.SetText(text);
  // A final line break leaves an empty last line, as typing Return does.
  if (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) lines_.Add(u"");
  Invalidate();
  Change();
}

void TCustomMemo::Paint(TCanvas& canvas) {
  PaintBox(canvas);
  const int32_t height = canvas.TextHeight(u"Xg");
  // Lines are spaced one text height apart from y 2, and painting stops at the first line whose
  // top reaches the bottom edge.
  for (int32_t i = 0; i < lines_.Count() && 2 + i * height < Height(); ++i)
    PaintLine(*this, canvas, 2 + i * height, lines_.Strings(i));
}

void TCustomMemo::KeyPress(char16_t& Key) {
  if (Key == u'\r' && !ReadOnly()) {
    Key = 0;
    // Return appends CR LF; SetText then adds the empty last line.
    SetText(Text() + u"\r\n");
    return;
  }
  TCustomEdit::KeyPress(Key);
}

bool TCustomMemo::WantsKey(uint16_t Key, TShiftState shift) const {
  return Key == VK_RETURN || TCustomEdit::WantsKey(Key, shift);
}

// TSpinEdit

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) { TWinControl::SetCaption(u"0"); }

void TSpinEdit::SetSpinType(TSpinType type) {
  spin_type_ = type;
  // The current value is re-applied, so an integer spin edit rounds it and the caption takes the
  // new form.
  SetFloatValue(value_);
  Invalidate();
}

int32_t TSpinEdit::Value() const {
  // The value is rounded and then saturated, so 3e10 gives INT32_MAX instead of overflowing the
  // cast.
  const double rounded = std::round(value_);
  if (rounded <= INT32_MIN) return INT32_MIN;
  if (rounded >= INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(rounded);
}

double TSpinEdit::Clamped(double value) const {
  // NaN and infinities become 0 before rounding and bounds are applied.
  if (!std::isfinite(value)) value = 0;
  if (spin_type_ == stInteger) value = std::round(value);
  // Both bounds at 0 means no bounds.
  if (min_value_ == 0 && max_value_ == 0) return value;
  return value < min_value_ ? min_value_ : value > max_value_ ? max_value_ : value;
}

void TSpinEdit::SetFloatValue(double value) {
  value = Clamped(value);
  const bool changed = value != value_;
  value_ = value;
  // The caption is rewritten even when the value is unchanged, so a re-rounded value still shows.
  // The base SetCaption is called to skip this class's parsing.
  TWinControl::SetCaption(ShownText());
  if (changed) {
    Invalidate();
    Change();
  }
}

void TSpinEdit::SetMinMax(double min_value, double max_value) {
  min_value_ = min_value;
  // A max below min is raised to min, and the value is then clamped again; SetMinMax(5, 2) gives
  // the range 5..5.
  max_value_ = max_value < min_value ? min_value : max_value;
  SetFloatValue(value_);
}

void TSpinEdit::SetCaption(std::u16string caption) {
  std::string ascii;
  // A comma becomes '.', so "1,5" reads as 1.5; a non-ASCII unit becomes '?', which strtod cannot
  // parse.
  for (char16_t c : caption) ascii += c < 0x80 ? static_cast<char>(c == u',' ? '.' : c) : '?';
  char* end = nullptr;
  const double value = std::strtod(ascii.c_str(), &end);
  // The value is set only when strtod consumes the whole text; "12abc" or an empty text leaves the
  // value and the caption as they were.
  if (!ascii.empty() && end == ascii.c_str() + ascii.size()) SetFloatValue(value);
}

std::u16string TSpinEdit::ShownText() const {
  if (spin_type_ == stInteger) return IntToStr(Value());
  return FormatFloat(u"", value_);
}

void TSpinEdit::KeyDown(uint16_t& Key, TShiftState shift) {
  TWinControl::KeyDown(Key, shift);
  if ((Key == VK_UP || Key == VK_DOWN) && !ReadOnly()) {
    // SetFloatValue clamps the step, so stepping past MaxValue stays at MaxValue.
    SetFloatValue(value_ + (Key == VK_UP ? increment_ : -increment_));
    Key = 0;
  }
}

// Typed digits build the value; anything else is not a number and is dropped.
void TSpinEdit::KeyPress(char16_t& Key) {
  if (Key < u'0' || Key > u'9' || ReadOnly()) return;
  // The digit is appended to the current integer value's text, and a zero value starts fresh:
  // value 12 with key '3' gives 123.
  const std::u16string digits = (Value() == 0 ? u"" : IntToStr(Value())) + Key;
  int32_t value = 0;
  // Digits that overflow int32 fail TryStrToInt and leave the value unchanged; the key is consumed
  // either way.
  if (TryStrToInt(digits, value)) SetValue(value);
  Key = 0;
}

bool TSpinEdit::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  return Key == VK_UP || Key == VK_DOWN;
}

void TSpinEdit::DeclareProperties(TPropList& list) {
  TCustomEdit::DeclareProperties(list);
  list.push_back(IntProperty<TSpinEdit>(u"Value", &TSpinEdit::Value, &TSpinEdit::SetValue));
  list.push_back(
      FloatProperty<TSpinEdit>(u"FloatValue", &TSpinEdit::FloatValue, &TSpinEdit::SetFloatValue));
  list.push_back(EnumProperty<TSpinEdit, TSpinType>(u"SpinType", {u"stInteger", u"stFloat"},
                                                    &TSpinEdit::SpinType, &TSpinEdit::SetSpinType));
}

// TDateTimePicker

TDateTimePicker::TDateTimePicker(TComponent* AOwner)
    : TWinControl(AOwner), date_(Platform::Date()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 23);
}

void TDateTimePicker::SetDate(TDateTime date) {
  // floor keeps only the whole day; a non-finite date falls back to the current date and so
  // returns as unchanged.
  date = std::isfinite(date) ? std::floor(date) : date_;
  if (date == date_) return;
  date_ = date;
  Invalidate();
  Change();
}

void TDateTimePicker::Paint(TCanvas& canvas) {
  PaintFieldBox(*this, canvas, Focused());
  PaintLine(*this, canvas, (Height() - canvas.TextHeight(u"Xg")) / 2,
            FormatDateTime(u"ddddd", date_, Settings));
}

void TDateTimePicker::KeyDown(uint16_t& Key, TShiftState shift) {
  TWinControl::KeyDown(Key, shift);
  if (Key == VK_UP || Key == VK_DOWN) {
    // Each arrow moves the date by one whole day.
    SetDate(date_ + (Key == VK_UP ? 1 : -1));
    Key = 0;
  }
}

bool TDateTimePicker::WantsKey(uint16_t Key, TShiftState /*shift*/) const {
  return Key == VK_UP || Key == VK_DOWN;
}

void TDateTimePicker::DeclareProperties(TPropList& list) {
  TWinControl::DeclareProperties(list);
  list.push_back(
      FloatProperty<TDateTimePicker>(u"Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate));
}

// TFileNameEdit

void TFileNameEdit::DeclareProperties(TPropList& list) {
  TCustomEdit::DeclareProperties(list);
  list.push_back(BoolProperty<TFileNameEdit>(u"Multiple", &TFileNameEdit::Multiple,
                                             &TFileNameEdit::SetMultiple));
}

}  // namespace Platform
