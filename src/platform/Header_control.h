// A header control: a row of sections, each with a text, a width, an
// alignment and a style, laid side by side from the left (a section's left
// is the sum of the widths before it). The header owns its sections.
//
// Painting: a section of style hsOwnerDraw is painted by OnDrawSection when
// that is assigned; other sections are painted plainly (button face, text,
// a divider at the right). The area past the last section is button face.
//
// Mouse: pressing within kDividerGrip pixels of a section's right edge
// drags that edge: the section's width follows the pointer (never below 0)
// and OnSectionResize fires at each change. Pressing elsewhere on a section
// presses it; releasing over the same section fires OnSectionClick. A change
// of the header's own size fires OnResize (TControl).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Std_controls.h"

namespace Platform {

class THeaderControl;
class THeaderSections;

enum THeaderSectionStyle : uint8_t { hsText, hsOwnerDraw };

class THeaderSection {
 public:
  THeaderSection(const THeaderSection&) = delete;
  THeaderSection& operator=(const THeaderSection&) = delete;

  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);  // below 0 counts as 0
  int32_t Left() const;          // the sum of the widths before it
  int32_t Right() const { return Left() + width_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  THeaderSectionStyle Style() const { return style_; }
  void SetStyle(THeaderSectionStyle style);
  int32_t Index() const;

 private:
  friend class THeaderSections;
  explicit THeaderSection(THeaderSections& owner) : owner_(owner) {}

  THeaderSections& owner_;
  std::u16string text_;
  int32_t width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  THeaderSectionStyle style_ = hsText;
};

class THeaderSections {
 public:
  explicit THeaderSections(THeaderControl& header) : header_(header) {}
  THeaderSections(const THeaderSections&) = delete;
  THeaderSections& operator=(const THeaderSections&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  THeaderSection* Items(int32_t index) const;  // nullptr for a bad index
  THeaderSection* Add();                       // a new last section, 50 wide
  void Delete(int32_t index);                  // bad indices ignored
  void Clear();
  int32_t IndexOf(const THeaderSection* section) const;  // -1 when not here
  THeaderControl& Header() const { return header_; }

 private:
  THeaderControl& header_;
  std::vector<std::unique_ptr<THeaderSection>> items_;
};

using TDrawSectionEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section,
                                             const TRect& Rect, bool Pressed)>;
using TSectionNotifyEvent =
    std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;

class THeaderControl : public TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"THeaderControl";
  std::u16string ClassName() const override { return std::u16string(kClassName); }
  static constexpr int32_t kDividerGrip = 3;

  explicit THeaderControl(TComponent* AOwner);

  THeaderSections& Sections() { return sections_; }
  const THeaderSections& Sections() const { return sections_; }
  // The section under x, or whose right edge is within the grip of x; -1
  // when none. A divider wins over the section it borders.
  int32_t SectionAtPos(int32_t X) const;
  int32_t DividerAtPos(int32_t X) const;
  // The section being pressed (-1 none) and the one being resized (-1 none).
  int32_t PressedSection() const { return pressed_; }
  int32_t TrackedSection() const { return tracking_; }

  TDrawSectionEvent OnDrawSection;
  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) override;

  // A section's text, width, alignment or style changed.
  void SectionChanged() { Invalidate(); }

 private:
  void PaintPlainSection(TCanvas& canvas, const THeaderSection& section, const TRect& rect,
                         bool pressed);

  THeaderSections sections_;
  int32_t pressed_ = -1;
  int32_t tracking_ = -1;
};

}  // namespace Platform
