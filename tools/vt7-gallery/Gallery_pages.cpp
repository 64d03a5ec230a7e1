/*
 * Holds the gallery's pages in a registry that the pages' static registrations fill. Pages are
 * handed out sorted by Order and then by Name, and a single page can be found by its 1-based place
 * in that order or by its name with case ignored.
 */
#include "Gallery_pages.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/Unicode_strings.h"

namespace Gallery_pages {

namespace {

// Built on first use, as pages register during static initialisation.
std::vector<std::unique_ptr<TGalleryPage>>& Registry() {
  static std::vector<std::unique_ptr<TGalleryPage>> pages;
  return pages;
}

}  // namespace

bool RegisterPage(TGalleryPage page) {
  Registry().push_back(std::make_unique<TGalleryPage>(std::move(page)));
  return true;
}

std::vector<const TGalleryPage*> Pages() {
  std::vector<const TGalleryPage*> pages;
  for (const auto& page : Registry()) pages.push_back(page.get());
  // Because the sort is stable, pages that tie on both Order and Name keep their registration
  // order.
  std::stable_sort(pages.begin(), pages.end(), [](const TGalleryPage* a, const TGalleryPage* b) {
    return a->Order != b->Order ? a->Order < b->Order : a->Name < b->Name;
  });
  return pages;
}

const TGalleryPage* FindPage(const std::u16string& name_or_number) {
  const auto pages = Pages();
  if (!name_or_number.empty() && std::all_of(name_or_number.begin(), name_or_number.end(),
                                             [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    // More than six digits gives nullptr before stoul runs; otherwise "3" picks the third page in
    // sorted order, and "0" gives nullptr.
    if (name_or_number.size() > 6) return nullptr;
    const size_t number = std::stoul(Platform::ToUtf8(name_or_number));
    return number >= 1 && number <= pages.size() ? pages[number - 1] : nullptr;
  }
  const std::string wanted = Platform::ToUtf8(name_or_number);
  for (const TGalleryPage* page : pages) {
    const std::string name = Platform::ToUtf8(page->Name);
    // Both names are compared byte by byte in UTF-8 with tolower, so only ASCII letters are
    // matched regardless of case.
    if (name.size() == wanted.size() &&
        std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return page;
  }
  return nullptr;
}

}  // namespace Gallery_pages
