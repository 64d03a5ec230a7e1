// The gallery's exit report: the state of the shown form and of every
// component it owns (depth first, in creation order), as one JSON object
// written with one component per line:
//
//   {"page": "Colours", "class": "TGalleryForm", "caption": "...", "Color": 16775408,
//    "PixelsPerInch": 96, "width": 560, "height": 330, "components": [
//     {"name": "SharedList1", "class": "TColourSharingListbox", "index": 0,
//      "bounds": [8, 8, 170, 250], "origin": [8, 8], ...published properties...,
//      ...the page's own fields...},
//     ...]}
//
// "index" is the component's place among its owner's, "Color" the form's
// background. "bounds" are Left, Top, Width, Height in the parent's coordinates, "origin"
// the top-left corner in the form's (where a click lands), both in device
// pixels. Every published property of a plain kind follows under its own
// name (ordinals, colours and floats as numbers, enumerations by name, sets
// as arrays of names); then the page's Describe fields.
#pragma once

#include <string>
#include <string_view>

#include "Gallery_pages.h"
#include "platform/Forms.h"

namespace Gallery_report {

std::string Report(const Gallery_pages::TGalleryPage& page, Platform::TForm& form);

// A JSON string literal of text (quotes, backslashes and control
// characters escaped).
std::string JsonString(std::u16string_view text);

}  // namespace Gallery_report
