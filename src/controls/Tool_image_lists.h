// The suite's icons: nine image lists, one per image dimension (16 to 128
// pixels), created empty when the library loads and filled by
// LoadupAllTheImageLists from "ImageListMain<size>.res" beside the running
// program, or else in "../share/vt7/" from it (where they are installed).
// A missing file leaves its list empty; a damaged one leaves it empty and
// is logged, and so is each image of a file that could not be read (its
// slot stays, transparent, so that icon numbers never shift).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/Image_dimensions.h"
#include "controls/Vtadvofficepager.h"
#include "platform/Bitmap.h"
#include "platform/Com_controls.h"
#include "platform/Image_list.h"
#include "platform/Menus.h"

namespace Tool_image_lists {

extern std::array<Platform::TImageList, Image_dimensions::kImageDimensionCount> ImageLists;

// The file of dimension i: its name, and where it is looked for.
std::u16string ImageListFileName(int32_t dimension);
// Loads every list from folder (with a trailing "/"), or from the program's
// folders when folder is empty. The number of lists that loaded.
int32_t LoadupAllTheImageLists(const std::u16string& folder = u"");

// Dimensions: 0-17 pixels -> 0, 18-21 -> 1, 22-26 -> 2, 27-35 -> 3, 36-43 -> 4,
// 44-55 -> 5, 56-79 -> 6, 80-111 -> 7, anything else (112 and above, or
// negative) -> 1; and the pixel size of that dimension.
int32_t IntegerToNearestImageDimension(int32_t Pixels);
int32_t IntegerToNearestImageHeight(int32_t Pixels);

// The list for GlobalImageHeight (which also sets GlobalImageDimension), or
// for round(GlobalImageHeight * Factor).
Platform::TImageList& ImageListMain();
Platform::TImageList& ImageListMain_Times(double Factor);

// Copies icon Index of ImageListMain into Bitmap; false for a bad index.
bool GetABitmap(int32_t Index, Platform::TBitmap& Bitmap);

// The pager's images become ImageListMain and the page's image index that of
// icon Number at GlobalImageHeight; no page: the images only; no pager:
// nothing.
void SetImagesAndNumberForAdvOfficePager(Vtadvofficepager::TVTAdvOfficePager* Pager,
                                         Platform::TPagerPage* Page, int32_t Number);

// Icons on menus: the menu's items depth first, each before its sub-items,
// without separator lines and without an item twice (a separator's
// sub-items are still visited). Setting the images gives the menu
// ImageListMain and each listed item the icon its tag numbers
// (ImageListMainNumOfTag); the second form hands the list back.
std::vector<Platform::TMenuItem*> AllMenuItemsAsList(Platform::TMenu& Menu);
void SetImagesForListOfMenuItems(Platform::TMenu& Menu);
std::vector<Platform::TMenuItem*> GetImagesListOfMenuItems(Platform::TMenu& Menu);

// Icons on buttons: a push button takes ImageListMain and icon Number; a
// tool button's bar takes the list and the button the icon; other controls
// (and nullptr) are left alone. The status bar takes the list in any case,
// the panel at PanelIndex the icon when it exists.
void SetImagesAndNumberForButton(Platform::TControl* Control, int32_t Number);
void SetImagesAndNumberForToolbarButton(Platform::TToolBar* ToolBar, Platform::TControl* Control,
                                        int32_t Number);
void SetImagesAndNumberForStatusBarPanel(Platform::TStatusBar* StatusBar, int32_t PanelIndex,
                                         int32_t Number);

}  // namespace Tool_image_lists
