/*
 * Holds one image list per dimension in a global array, loads the lists from resource files, maps
 * a pixel size to a dimension, and hands the list of the current image height to pagers, menus,
 * buttons, tool bars and status bars. ImageListMain recomputes GlobalImageDimension from
 * GlobalImageHeight on every call, so the height set beforehand decides which list each setter
 * uses. Icon indexes come from Image_dimensions, which turns an icon number or tag into an index
 * for the current height.
 */
#include "controls/Tool_image_lists.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "environment/Logging_utilities.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Rounding.h"
#include "platform/Unicode_strings.h"

namespace Tool_image_lists {

using Image_dimensions::ImageDimensionSizes;
using Image_dimensions::kImageDimensionCount;

namespace {

std::array<Platform::TImageList, kImageDimensionCount> EmptyLists() {
  std::array<Platform::TImageList, kImageDimensionCount> lists;
  for (int32_t i = 0; i < kImageDimensionCount; ++i) {
    // Each list gets its square size and its name before any file loads, so even an empty list has
    // the right size.
    lists[i].SetSize(ImageDimensionSizes[i], ImageDimensionSizes[i]);
    lists[i].SetName(u"ImageListMain" + Platform::IntToStr(ImageDimensionSizes[i]));
  }
  return lists;
}

// The folder of the running program, with a trailing "/"; empty if unknown.
std::u16string ProgramFolder() {
  // readlink adds no terminator and truncates silently, so a result that fills the whole buffer is
  // treated as unknown.
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  // Without a '/', rfind gives npos, and npos + 1 wraps to 0, so the folder comes out empty.
  return Platform::FromUtf8(path.substr(0, path.rfind('/') + 1));
}

bool Exists(const std::u16string& name) {
  // Checks only that the file is readable; the load itself can still fail.
  return ::access(Platform::ToUtf8(name).c_str(), R_OK) == 0;
}

}  // namespace

std::array<Platform::TImageList, kImageDimensionCount> ImageLists = EmptyLists();

std::u16string ImageListFileName(int32_t dimension) {
  return u"ImageListMain" + Platform::IntToStr(ImageDimensionSizes[dimension]) + u".res";
}

int32_t LoadupAllTheImageLists(const std::u16string& folder) {
  // A folder that is given is the only place searched.
  std::vector<std::u16string> folders = {folder};
  if (folder.empty()) {
    const std::u16string program = ProgramFolder();
    // With an unknown program folder, both entries are relative to the working directory: the bare
    // file name and "../share/vt7/".
    folders = {program, program + u"../share/vt7/"};
  }
  int32_t loaded = 0;
  for (int32_t i = 0; i < kImageDimensionCount; ++i) {
    // Cleared first, so a list whose file is missing ends empty rather than keeping its earlier
    // images.
    ImageLists[i].Clear();
    for (const std::u16string& where : folders) {
      const std::u16string file = where + ImageListFileName(i);
      if (!Exists(file)) continue;
      std::vector<std::u16string> problems;
      if (ImageLists[i].LoadFromResFile(file, &problems)) ++loaded;
      for (const std::u16string& problem : problems) Logging_utilities::AddToLogFile(problem, true);
      // The first file that exists ends the search even when it fails to load, so a damaged copy
      // beside the program hides an installed one.
      break;
    }
  }
  return loaded;
}

int32_t IntegerToNearestImageDimension(int32_t Pixels) {
  // Inclusive upper bounds of dimensions 0 to 7: 24 is past 21 but within 26, so it maps to
  // dimension 2.
  static constexpr int32_t kUpperBounds[] = {17, 21, 26, 35, 43, 55, 79, 111};
  // Negative sizes give dimension 1, the same as sizes beyond the last bound.
  if (Pixels < 0) return 1;
  for (int32_t i = 0; i < 8; ++i) {
    if (Pixels <= kUpperBounds[i]) return i;
  }
  return 1;  // 112 and above, as the suite has always had it
}

int32_t IntegerToNearestImageHeight(int32_t Pixels) {
  return ImageDimensionSizes[IntegerToNearestImageDimension(Pixels)];
}

Platform::TImageList& ImageListMain() {
  // Writes the global as a side effect on every call, for every caller of ImageListMain.
  Image_dimensions::GlobalImageDimension =
      IntegerToNearestImageDimension(Image_dimensions::GlobalImageHeight);
  return ImageLists[Image_dimensions::GlobalImageDimension];
}

Platform::TImageList& ImageListMain_Times(double Factor) {
  return ImageLists[IntegerToNearestImageDimension(
      Platform::Round(Image_dimensions::GlobalImageHeight * Factor))];
}

bool GetABitmap(int32_t Index, Platform::TBitmap& Bitmap) {
  return ImageListMain().GetBitmap(Index, Bitmap);
}

void SetImagesAndNumberForAdvOfficePager(Vtadvofficepager::TVTAdvOfficePager* Pager,
                                         Platform::TPagerPage* Page, int32_t Number) {
  if (Pager == nullptr) return;
  Pager->SetImages(&ImageListMain());
  if (Page != nullptr) {
    Page->SetImageIndex(
        Image_dimensions::ImageListMainNum(Number, Image_dimensions::GlobalImageHeight));
  }
}

// Menus.

namespace {

void CollectMenuItems(Platform::TMenuItem& item, std::vector<Platform::TMenuItem*>& list) {
  for (int32_t i = 0; i < item.Count(); ++i) {
    Platform::TMenuItem* sub = item.Items(i);
    // Separators are left out of the list but still descended into; the find keeps an item reached
    // twice from being listed twice, at a cost that grows with the list.
    if (!sub->IsLine() && std::find(list.begin(), list.end(), sub) == list.end())
      list.push_back(sub);
    CollectMenuItems(*sub, list);
  }
}

}  // namespace

std::vector<Platform::TMenuItem*> AllMenuItemsAsList(Platform::TMenu& Menu) {
  std::vector<Platform::TMenuItem*> list;
  // Starts from the menu's root item, which is not listed itself.
  CollectMenuItems(Menu.Items(), list);
  return list;
}

std::vector<Platform::TMenuItem*> GetImagesListOfMenuItems(Platform::TMenu& Menu) {
  // The menu takes the list before its items get their indexes.
  Menu.SetImages(&ImageListMain());
  std::vector<Platform::TMenuItem*> list = AllMenuItemsAsList(Menu);
  for (Platform::TMenuItem* item : list)
    item->SetImageIndex(
        Image_dimensions::ImageListMainNumOfTag(item->Tag(), Image_dimensions::GlobalImageHeight));
  return list;
}

// Same work as GetImagesListOfMenuItems; the returned list is discarded.
void SetImagesForListOfMenuItems(Platform::TMenu& Menu) { GetImagesListOfMenuItems(Menu); }

// Buttons, tool bars and status bars.

void SetImagesAndNumberForButton(Platform::TControl* Control, int32_t Number) {
  const int32_t index =
      Image_dimensions::ImageListMainNum(Number, Image_dimensions::GlobalImageHeight);
  if (auto* button = dynamic_cast<Platform::TButton*>(Control)) {
    button->SetImages(&ImageListMain());
    button->SetImageIndex(index);
  } else if (auto* tool = dynamic_cast<Platform::TToolButton*>(Control)) {
    // A tool button outside a bar still gets the index but no list.
    if (Platform::TToolBar* bar = tool->ToolBar()) bar->SetImages(&ImageListMain());
    tool->SetImageIndex(index);
  }
}

void SetImagesAndNumberForToolbarButton(Platform::TToolBar* ToolBar, Platform::TControl* Control,
                                        int32_t Number) {
  if (ToolBar != nullptr) ToolBar->SetImages(&ImageListMain());
  if (auto* tool = dynamic_cast<Platform::TToolButton*>(Control))
    tool->SetImageIndex(
        Image_dimensions::ImageListMainNum(Number, Image_dimensions::GlobalImageHeight));
}

void SetImagesAndNumberForStatusBarPanel(Platform::TStatusBar* StatusBar, int32_t PanelIndex,
                                         int32_t Number) {
  if (StatusBar == nullptr) return;
  StatusBar->SetImages(&ImageListMain());
  // When no panel comes back, the bar keeps the new list and is not repainted.
  if (Platform::TStatusPanel* panel = StatusBar->Panels(PanelIndex)) {
    panel->ImageIndex =
        Image_dimensions::ImageListMainNum(Number, Image_dimensions::GlobalImageHeight);
    StatusBar->Invalidate();
  }
}

}  // namespace Tool_image_lists
