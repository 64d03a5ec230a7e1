// The styled tree view and the export of a tree's whole content as
// tab-separated text, for pasting into a spreadsheet.
//
// TMyAdvTreeView takes its colours from the style in force
// (Mytmsstylebase::GlobalTMSStyle) and paints its column area as a
// gradient from the style's dark to its light gradient colour, top to bottom.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "painting/Mytmsstylebase.h"
#include "platform/Tree_view.h"

namespace Styled_listboxes {

using Platform::TTreeNode;
using Platform::TTreeView;

class TMyAdvTreeView : public TTreeView {
 public:
  static constexpr std::u16string_view kClassName = u"TMyAdvTreeView";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TMyAdvTreeView(Platform::TComponent* AOwner);

  // Whatever Style says, the colours of GlobalTMSStyle (the suite sets it
  // before it tells its windows): border the dark gradient colour; tree and
  // column-area brush the background; the column area's gradient dark to
  // light; column and node text the text colour; the selected node's text
  // and brush the highlight colours. Repaints.
  void SetComponentStyle(Mytmsstylebase::TTMSStyle Style);

  Platform::TColor GradientStartColor = Platform::clBtnFace;  // top of the column area
  Platform::TColor GradientEndColor = Platform::clBtnFace;    // its bottom

 protected:
  void PaintColumnArea(Platform::TCanvas& canvas, const Platform::TRect& rect) override;
};

// Which text of a cell is asked for; the export asks for ttNormal.
enum TVSTTextType : uint8_t { ttNormal, ttStatic };
// Supplies the text of a node's cell; CellText comes holding the node's own
// text for the column.
using TVSTGetTextEvent =
    std::function<void(const TTreeView& Sender, const TTreeNode& Node, int32_t Column,
                       TVSTTextType TextType, std::u16string& CellText)>;

// The column captions joined by TAB, then one line per node in node order
// (pre-order over every node, collapsed branches included): a first-level
// node's running number from 1, any other node a space, then for each column
// a TAB and the cell's text (from OnGetNodeText when given, else the node's
// own). Every line, the last included, ends with CR LF. A TAB, CR or LF
// inside a caption or a cell text becomes a space, so that each row keeps its
// columns.
std::u16string AllStringsOfTreeview(const TTreeView& Tree, const TVSTGetTextEvent& OnGetNodeText);

}  // namespace Styled_listboxes
