// One function of a library loaded by name.
#pragma once

#include <string>

#include "platform/Library_loading.h"

namespace Dll_utils {

struct Tlibrary_rec {
  void* FPointer = nullptr;                  // the function found, or null
  Platform::TLibraryHandle Hinst = nullptr;  // the loaded library, or null
};

// Loads the library and looks up the function. The library stays loaded
// even when the function is missing, until CloseLibraryFunction.
Tlibrary_rec FindLibraryFunction(const std::u16string& library_name,
                                 const std::u16string& function_name);
// Unloads rec.Hinst and zeroes rec; false when nothing was loaded or the
// unloading failed.
bool CloseLibraryFunction(Tlibrary_rec& rec);

}  // namespace Dll_utils
