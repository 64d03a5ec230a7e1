/*
 * Paints small forms onto a canvas that records each drawing operation, to check two container
 * controls. The transparent group paints no background of its own, so only its child covers the
 * form's colour. The contain box takes its parent's colour, fills its own rectangle with it,
 * insets client-aligned children by its padding and reports size changes through OnResize.
 */
#include "controls/Styled_listboxes_containers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Forms.h"
#include "platform/Std_controls.h"

namespace {

using namespace Platform;
using Styled_listboxes::TContainBox;
using Styled_listboxes::TTransparentContainingGroup;

TEST(TransparentContainingGroup, LeavesItsParentsPixels) {
  TForm form{nullptr};
  form.SetBounds(0, 0, 300, 200);
  form.SetColor(0x123456);
  auto* group = new TTransparentContainingGroup(&form);
  group->SetParent(&form);
  group->SetBounds(20, 20, 200, 100);
  auto* label = new TLabel(&form);
  label->SetParent(group);
  label->SetBounds(10, 10, 50, 16);
  label->SetCaption(u"x");
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  // Nothing is filled over the group's place except by its child: the
  // form's own background shows through round the label.
  for (const TCanvasOp& op : canvas.ops) {
    // Fills starting inside the group may reach no further than the label, placed at 20 + 10 on
    // each axis and 50 by 16 in size.
    if (op.kind == TCanvasOp::Kind::kFill && op.rect.Left >= 20 && op.rect.Top >= 20) {
      EXPECT_LE(op.rect.Right, 20 + 10 + 50);
      EXPECT_LE(op.rect.Bottom, 20 + 10 + 16);
    }
  }
  ASSERT_EQ(canvas.Texts().size(), 1u);
  // The label's text sits at the group's left plus its own, 20 + 10.
  EXPECT_EQ(canvas.Texts()[0].left, 30);
}

TEST(ContainBox, TakesItsParentsColourAndInsetsAlignedChildren) {
  TForm form{nullptr};
  form.SetBounds(0, 0, 300, 200);
  form.SetColor(0x123456);
  auto* box = new TContainBox(&form);
  box->SetParent(&form);
  box->SetBounds(10, 10, 200, 100);
  EXPECT_EQ(box->Color(), 0x123456);
  int resizes = 0;
  box->OnResize = [&](TObject*) { ++resizes; };
  box->SetPadding(TPadding{5, 6, 7, 8});
  auto* child = new TContainBox(&form);
  child->SetParent(box);
  child->SetAlign(alClient);
  // Padding of 5, 6, 7 and 8 insets the client-aligned child: 200 wide minus 7 gives a right edge
  // of 193.
  EXPECT_EQ(child->BoundsRect(), (TRect{5, 6, 200 - 7, 100 - 8}));
  box->SetBounds(10, 10, 220, 100);
  // Only the change of size fires OnResize; setting the padding did not.
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(child->BoundsRect(), (TRect{5, 6, 220 - 7, 100 - 8}));
  TFixedCanvas canvas;
  form.PaintForm(canvas);
  bool filled = false;
  for (const TCanvasOp& op : canvas.ops) {
    filled |= op.kind == TCanvasOp::Kind::kFill && op.rect == TRect{10, 10, 230, 110} &&
              op.color == 0x123456;
  }
  EXPECT_TRUE(filled);
}

}  // namespace
