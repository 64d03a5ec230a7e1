// A concordance as a web page: one self-contained HTML5 document (no
// outside script, font or style) whose lines are text in reading order,
// selectable and copied as lines.
//
// Each line is a row: file, position numbers, left context, hit, right
// context. The left and right contexts take equal widths, so the hit cells
// of all rows start at one x, whichever way a line runs; the left context
// is clipped at its start, the right one at its end. A line whose strong
// characters are mostly right-to-left carries dir="rtl": its left context
// (what comes before the hit) then stands to the hit's right. The hit's
// cell has the class "hit", a context word found the class "context";
// colours and the hit's weight come from the suite's colour style.
//
// Each row carries its ranks under the keys L3, L2, L1, hit, R1, R2, R3 and
// position in data-k (eight numbers): the rank of a row is its place when
// the hits are sorted on that key as vt7 concord --sort does (ties by
// position), so the page's small script sorts exactly as vt7 does; the
// reverse order is that of a descending key. The script also filters lines
// and opens a line's sentence (carried in the row's data-s and data-a, the
// text before and after the hit) on a click or Enter; without it the page
// is the lines in the order vt7 wrote them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Kwic_output.h"

namespace vt7 {

std::unique_ptr<THitWriter> MakeHtmlPage(const TOutputInfo& info, const std::u16string& out_name);

// Appends UTF-8 text as element content or an attribute value: markup
// characters as references, C0 controls (not allowed in a document) as
// U+FFFD.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace vt7
