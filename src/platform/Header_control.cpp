/*
 * Implements a header bar of sections laid out left to right from x = 0, with no stored positions.
 * Left and the hit tests sum section widths each time. Every change to a section or to the list
 * calls the header's SectionChanged. A left press either tracks a divider, which later moves
 * resize, or presses a section. A pressed section becomes a click if released over it inside the
 * header. The collection owns its sections through unique_ptr, and each section reaches its
 * collection through owner_.
 */
#include "platform/Header_control.h"

#include <algorithm>
#include <utility>

namespace Platform {

// Sections.

void THeaderSection::SetText(std::u16string text) {
  text_ = std::move(text);
  owner_.Header().SectionChanged();
}

void THeaderSection::SetWidth(int32_t width) {
  // Negative widths clamp to 0. A zero-width section can still be grabbed by its divider.
  width_ = std::max(width, 0);
  owner_.Header().SectionChanged();
}

int32_t THeaderSection::Left() const {
  int32_t left = 0;
  // Sums the widths before this section; with widths 50 and 80, the third section's Left is 130.
  for (int32_t i = 0, n = Index(); i < n; ++i) left += owner_.Items(i)->Width();
  return left;
}

void THeaderSection::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  owner_.Header().SectionChanged();
}

void THeaderSection::SetStyle(THeaderSectionStyle style) {
  style_ = style;
  owner_.Header().SectionChanged();
}

int32_t THeaderSection::Index() const { return owner_.IndexOf(this); }

THeaderSection* THeaderSections::Items(int32_t index) const {
  // Out-of-range indexes, -1 included, give nullptr. MouseMove relies on this when no divider is
  // tracked.
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

THeaderSection* THeaderSections::Add() {
  items_.push_back(std::unique_ptr<THeaderSection>(new THeaderSection(*this)));
  header_.SectionChanged();
  return items_.back().get();
}

void THeaderSections::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  // Erasing destroys the section, so pointers to it held elsewhere become invalid.
  items_.erase(items_.begin() + index);
  header_.SectionChanged();
}

void THeaderSections::Clear() {
  items_.clear();
  header_.SectionChanged();
}

int32_t THeaderSections::IndexOf(const THeaderSection* section) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].get() == section) return i;
  }
  return -1;
}

// Header: geometry.

THeaderControl::THeaderControl(TComponent* AOwner) : TCustomControl(AOwner), sections_(*this) {
  SetBounds(0, 0, 200, 20);
}

int32_t THeaderControl::DividerAtPos(int32_t X) const {
  // From the right, so that after a run of narrow sections the last edge is
  // the one taken and a section dragged down to nothing can be widened again.
  int32_t right = 0;
  for (int32_t i = 0; i < sections_.Count(); ++i) right += sections_.Items(i)->Width();
  for (int32_t i = sections_.Count() - 1; i >= 0; --i) {
    // A hit is X within kDividerGrip either side of a right edge. With widths 50 and 0, both edges
    // are at 50, and the scan returns section 1.
    if (X >= right - kDividerGrip && X <= right + kDividerGrip) return i;
    right -= sections_.Items(i)->Width();
  }
  return -1;
}

int32_t THeaderControl::SectionAtPos(int32_t X) const {
  // Near a divider, the section left of it wins, even when X lies a few pixels into the next
  // section.
  const int32_t divider = DividerAtPos(X);
  if (divider >= 0) return divider;
  int32_t left = 0;
  for (int32_t i = 0; i < sections_.Count(); ++i) {
    const int32_t right = left + sections_.Items(i)->Width();
    // Right edges are exclusive; X past the last section gives -1.
    if (X >= left && X < right) return i;
    left = right;
  }
  return -1;
}

// Header: painting.

void THeaderControl::Paint(TCanvas& canvas) {
  canvas.SetBrushColor(StyleColour(clBtnFace));
  // The whole client area is filled first, so the space right of the last section is painted too.
  canvas.FillRect(ClientRect());
  int32_t left = 0;
  for (int32_t i = 0; i < sections_.Count(); ++i) {
    THeaderSection* section = sections_.Items(i);
    const TRect rect{left, 0, left + section->Width(), Height()};
    left = rect.Right;
    const bool pressed = i == pressed_;
    // Save and Restore keep one section's font and colour changes out of the next.
    canvas.Save();
    canvas.SetFont(Font());
    // An owner-draw section with no handler falls back to plain drawing.
    if (section->Style() == hsOwnerDraw && OnDrawSection) {
      OnDrawSection(this, section, rect, pressed);
    } else {
      PaintPlainSection(canvas, *section, rect, pressed);
    }
    canvas.Restore();
  }
}

void THeaderControl::PaintPlainSection(TCanvas& canvas, const THeaderSection& section,
                                       const TRect& rect, bool pressed) {
  canvas.SetBrushColor(StyleColour(pressed ? clBtnShadow : clBtnFace));
  canvas.FillRect(rect);
  canvas.SetFontColor(StyleColour(clBtnText));
  std::u16string text = section.Text();
  // Text is inset 4 pixels on each side and cut with an ellipsis when it does not fit.
  TRect inner{rect.Left + 4, rect.Top, rect.Right - 4, rect.Bottom};
  const uint32_t align = section.Alignment() == taCenter         ? DT_CENTER
                         : section.Alignment() == taRightJustify ? DT_RIGHT
                                                                 : DT_LEFT;
  canvas.DrawText(text, inner, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  canvas.SetPenColor(StyleColour(clBtnShadow));
  // The divider line is drawn one pixel inside the right edge, 2 pixels short at the top and
  // bottom.
  canvas.Line(rect.Right - 1, rect.Top + 2, rect.Right - 1, rect.Bottom - 2);
}

// Header: mouse.

void THeaderControl::MouseDown(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) {
    tracking_ = DividerAtPos(X);
    // A press on a divider tracks it and presses nothing. Otherwise the section under X is
    // pressed, or -1 if there is none.
    pressed_ = tracking_ >= 0 ? -1 : SectionAtPos(X);
    if (pressed_ >= 0) Invalidate();
  }
  TCustomControl::MouseDown(button, shift, X, Y);
}

void THeaderControl::MouseMove(TShiftState shift, int32_t X, int32_t Y) {
  THeaderSection* section = sections_.Items(tracking_);
  if (section != nullptr) {
    // Width runs from the section's left edge to the pointer, floored at 0; with Left 50 and X 130
    // the width becomes 80.
    const int32_t width = std::max(X - section->Left(), 0);
    if (width != section->Width()) {
      section->SetWidth(width);
      if (OnSectionResize) OnSectionResize(this, section);
    }
  }
  TCustomControl::MouseMove(shift, X, Y);
}

void THeaderControl::MouseUp(TMouseButton button, TShiftState shift, int32_t X, int32_t Y) {
  if (button == mbLeft) {
    // Copied because both states are reset before the click handler runs.
    const int32_t pressed = pressed_;
    tracking_ = -1;
    pressed_ = -1;
    if (pressed >= 0) {
      Invalidate();
      // A click needs the release within the header's height and over the same section. A release
      // on that section's divider counts, because SectionAtPos maps it back to the section.
      if (Y >= 0 && Y < Height() && SectionAtPos(X) == pressed && OnSectionClick) {
        OnSectionClick(this, sections_.Items(pressed));
      }
    }
  }
  TCustomControl::MouseUp(button, shift, X, Y);
}

}  // namespace Platform
