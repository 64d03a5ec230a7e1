// A rich-edit control's text and character formats as an RTF document that
// word processors open: "{\rtf1\ansi\ansicpg1252", a font table with the
// control's font, a colour table of the colours in use (entry 0 automatic),
// then the text with each run of formatted characters in a group of its own:
// \cfN for the font colour, \highlightN with \chcbpatN for a background, \b,
// \i, \ul and \strike. System colours take the default scheme's values. A line break is \par, a tab
// \tab; "\", "{" and "}" are escaped; every unit beyond ASCII (and every control character) is \uN?
// with N the signed 16-bit unit (so a surrogate pair is two), under \uc1.
#pragma once

#include <string>

#include "platform/Rich_edit.h"

namespace Platform {

std::string RichEditToRtf(const TRichEdit& edit);

// Writes the RTF beside file_name and renames it over the file once whole;
// false when it could not be written (an old file is then left whole).
bool SaveRichEditToRtfFile(const TRichEdit& edit, const std::u16string& file_name);

}  // namespace Platform
