/*
 * Loads shared libraries, looks up their symbols and unloads them through dlopen, dlsym and
 * dlclose, converting each UTF-16 name to UTF-8 first.
 */
#include "platform/Library_loading.h"

#include <dlfcn.h>

#include "platform/Unicode_strings.h"

namespace Platform {

TLibraryHandle LoadLibrary(const std::u16string& name) {
  if (name.empty()) return nullptr;  // dlopen(nullptr) would give the program itself
  // RTLD_NOW resolves all undefined symbols at load, so a library with missing dependencies fails
  // here rather than at a later call.
  return ::dlopen(ToUtf8(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(TLibraryHandle handle, const std::u16string& name) {
  if (handle == nullptr || name.empty()) return nullptr;
  return ::dlsym(handle, ToUtf8(name).c_str());
}

bool FreeLibrary(TLibraryHandle handle) { return handle != nullptr && ::dlclose(handle) == 0; }

}  // namespace Platform
