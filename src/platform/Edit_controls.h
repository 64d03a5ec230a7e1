// Controls that hold typed text or a value: a one-line edit, a multi-line
// memo, spin edits, a date picker, and edits for a file name or a folder
// name. Painted plainly in the colours of the style in force.
//
// Editing: a focused edit appends typed characters at the end (Backspace
// removes the last one); a memo also takes Return as a new line. Text held
// by a password edit (PasswordChar not 0) shows as that character. Every
// change of text or value fires OnChange.
//
// Threads: the user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Controls.h"
#include "platform/Date_time.h"
#include "platform/Locale.h"
#include "platform/String_lists.h"

namespace Platform {

class TCustomEdit : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomEdit";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomEdit(TComponent* AOwner);

  // The text is the control's caption.
  virtual std::u16string Text() const { return Caption(); }
  virtual void SetText(std::u16string text);
  void SetCaption(std::u16string caption) override;
  char16_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char16_t c);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  void KeyPress(char16_t& Key) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void DeclareProperties(TPropList& list) override;

 protected:
  // The lines painted, top first.
  virtual std::u16string ShownText() const;
  void PaintBox(TCanvas& canvas);

 private:
  char16_t password_char_ = 0;
  bool read_only_ = false;
};

class TEdit : public TCustomEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TEdit";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomEdit::TCustomEdit;
};

// Lines of text; Text is the lines joined by CR LF.
class TCustomMemo : public TCustomEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TCustomMemo";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TCustomMemo(TComponent* AOwner);

  // Editing Lines directly does not repaint; call Invalidate after.
  TStringList& Lines() { return lines_; }
  const TStringList& Lines() const { return lines_; }
  std::u16string Text() const override;
  void SetText(std::u16string text) override;

  void Paint(TCanvas& canvas) override;
  void KeyPress(char16_t& Key) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;

 private:
  TStringList lines_;
};

class TMemo : public TCustomMemo {
 public:
  static constexpr std::u16string_view kClassName = u"TMemo";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomMemo::TCustomMemo;
};

// A number that Up and Down step by Increment within MinValue..MaxValue
// (no bounds when both are 0). An integer spin edit rounds what it is
// given; its text is always the value.
enum TSpinType : uint8_t { stInteger, stFloat };

class TSpinEdit : public TCustomEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TSpinEdit";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TSpinEdit(TComponent* AOwner);

  TSpinType SpinType() const { return spin_type_; }
  void SetSpinType(TSpinType type);
  int32_t Value() const;
  void SetValue(int32_t value) { SetFloatValue(value); }
  double FloatValue() const { return value_; }
  void SetFloatValue(double value);
  double MinValue() const { return min_value_; }
  double MaxValue() const { return max_value_; }
  void SetMinMax(double min_value, double max_value);
  double Increment() const { return increment_; }
  void SetIncrement(double value) { increment_ = value; }
  // A text that is a number (with "." or ",") sets the value; others are
  // refused.
  void SetCaption(std::u16string caption) override;

  void KeyDown(uint16_t& Key, TShiftState shift) override;
  void KeyPress(char16_t& Key) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void DeclareProperties(TPropList& list) override;

 protected:
  std::u16string ShownText() const override;

 private:
  double Clamped(double value) const;

  TSpinType spin_type_ = stInteger;
  double value_ = 0;
  double min_value_ = 0;
  double max_value_ = 0;
  double increment_ = 1;
};

// A date (its day: the time of day is dropped), shown in the short date
// form of Settings; Up and Down step it by a day.
class TDateTimePicker : public TWinControl {
 public:
  static constexpr std::u16string_view kClassName = u"TDateTimePicker";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TDateTimePicker(TComponent* AOwner);

  TDateTime Date() const { return date_; }
  void SetDate(TDateTime date);
  TFormatSettings Settings;

  void Paint(TCanvas& canvas) override;
  void KeyDown(uint16_t& Key, TShiftState shift) override;
  bool WantsKey(uint16_t Key, TShiftState shift) const override;
  void DeclareProperties(TPropList& list) override;

 private:
  TDateTime date_;
};

// The name of a file; with Multiple, a list of files as well (Files), of
// which Text shows the first.
class TFileNameEdit : public TCustomEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TFileNameEdit";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  using TCustomEdit::TCustomEdit;

  bool Multiple() const { return multiple_; }
  void SetMultiple(bool value) { multiple_ = value; }
  TStringList& Files() { return files_; }
  const TStringList& Files() const { return files_; }
  void DeclareProperties(TPropList& list) override;

 private:
  bool multiple_ = false;
  TStringList files_;
};

// The name of a folder.
class TFolderNameEdit : public TCustomEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TFolderNameEdit";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  using TCustomEdit::TCustomEdit;
};

}  // namespace Platform
