// Shared libraries loaded by name at run time (dlopen), and the address of
// one exported function. A handle stays valid until FreeLibrary.
#pragma once

#include <string>

namespace Platform {

using TLibraryHandle = void*;

// A library by file name or path, as dlopen searches for it; nullptr when it
// cannot be loaded.
TLibraryHandle LoadLibrary(const std::u16string& name);
// The address of an exported symbol; nullptr when absent or handle is null.
void* GetProcAddress(TLibraryHandle handle, const std::u16string& name);
// Unloads; false for a null handle or when the system refuses.
bool FreeLibrary(TLibraryHandle handle);

}  // namespace Platform
