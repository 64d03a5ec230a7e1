/*
 * Loads a library by name and looks up one function in it, keeping the handle so that
 * CloseLibraryFunction can unload it and reset both fields.
 */
#include "files/Dll_utils.h"

namespace Dll_utils {

Tlibrary_rec FindLibraryFunction(const std::u16string& library_name,
                                 const std::u16string& function_name) {
  Tlibrary_rec rec;
  rec.Hinst = Platform::LoadLibrary(library_name);
  if (rec.Hinst != nullptr) rec.FPointer = Platform::GetProcAddress(rec.Hinst, function_name);
  return rec;
}

bool CloseLibraryFunction(Tlibrary_rec& rec) {
  const bool unloaded = Platform::FreeLibrary(rec.Hinst);
  rec = Tlibrary_rec();
  return unloaded;
}

}  // namespace Dll_utils
