// The gallery's pages. Each page is a source file of its own (Page_*.cpp)
// that registers itself at start-up with a static
//
//   const bool registered = Gallery_pages::RegisterPage({order, u"Name", Build, Describe});
//
// and needs no other edit anywhere. Pages are listed by order, then name;
// the first is shown when none is asked for.
//
// Build puts the page's controls on an empty form (owned by the form),
// sized at 96 pixels per inch, and sets the form's size; the host scales it
// to the screen afterwards. Describe, when given, adds the page's own state
// of a component to its line of the exit report (see Gallery_report.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Components.h"
#include "platform/Forms.h"

namespace Gallery_pages {

// Fields of one report line: a name and a JSON value as text.
using TReportFields = std::vector<std::pair<std::string, std::string>>;

struct TGalleryPage {
  int32_t Order = 0;
  std::u16string Name;
  std::function<void(Platform::TForm& form)> Build;
  std::function<void(Platform::TComponent& component, TReportFields& fields)> Describe;
};

// Adds a page; always true (for the static registration above).
bool RegisterPage(TGalleryPage page);
// The pages, by order then name.
std::vector<const TGalleryPage*> Pages();
// The page named (case ignored) or numbered from 1; nullptr when none is.
const TGalleryPage* FindPage(const std::u16string& name_or_number);

}  // namespace Gallery_pages
