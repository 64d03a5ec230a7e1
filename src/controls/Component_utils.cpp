#include "controls/Component_utils.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "environment/My_types.h"
#include "files/Inifileu2.h"
#include "platform/Case_mapping.h"
#include "platform/Exception.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Component_utils {

std::string SysfsFolder = "/sys";

namespace {

// Drives

// The device folder a "major:minor" resolves to; empty when none.
std::string DeviceFolder(const std::string& major_minor) {
  char resolved[PATH_MAX];
  const std::string link = SysfsFolder + "/dev/block/" + major_minor;
  if (::realpath(link.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// The last component of where a "subsystem" link points, "usb" for the bus.
bool OnUsbBus(const std::string& folder) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink((folder + "/subsystem").c_str(), target, sizeof target - 1);
  if (n <= 0) return false;
  const std::string_view link(target, static_cast<size_t>(n));
  return link.substr(link.find_last_of('/') + 1) == "usb";
}

int32_t BusTypeOfDevice(const std::string& major_minor) {
  std::string folder = DeviceFolder(major_minor);
  // The block device sits below its controllers: look at every folder up.
  while (folder.size() > 1) {
    if (OnUsbBus(folder)) return BusTypeUsb;
    folder.resize(folder.find_last_of('/'));
  }
  return 0;
}

// Per-user folders

std::u16string EnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return Platform::ExcludeTrailingPathDelimiter(Platform::FromUtf8(value));
}

// XDG_DOCUMENTS_DIR="$HOME/Documents": the value with $HOME expanded and
// its backslash escapes undone; empty when absent or not absolute.
std::u16string XdgDocumentsDir(const std::u16string& home) {
  const std::u16string config = UserConfigFolder();
  if (config.empty()) return {};
  std::ifstream in(Platform::ToUtf8(config + u"/user-dirs.dirs"));
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
    std::string value = line.substr(start + 18);
    if (value.size() < 2 || value.front() != '"') continue;
    found.clear();
    for (size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      found += value[i];
    }
  }
  if (found.empty()) return {};
  std::u16string folder = Platform::FromUtf8(found);
  if (folder.starts_with(u"$HOME")) folder = home + folder.substr(5);
  if (folder.empty() || folder.front() != u'/') return {};
  return Platform::ExcludeTrailingPathDelimiter(folder);
}

std::u16string ProgramFolder() { return Platform::ExtractFilePath(My_types::RunningProgramPath()); }

}  // namespace

// Drives

int32_t GetBusType(const std::u16string& path) {
  char resolved[PATH_MAX];
  if (::realpath(Platform::ToUtf8(path).c_str(), resolved) == nullptr) return 0;
  const std::u16string real = Platform::FromUtf8(resolved);
  // The file system mounted last on the deepest folder above path holds it.
  const Platform::TMountPoint* holder = nullptr;
  const std::vector<Platform::TMountPoint> table = Platform::MountTable();
  for (const Platform::TMountPoint& m : table) {
    const bool above =
        m.path == u"/" ||
        (real.starts_with(m.path) && (real.size() == m.path.size() || real[m.path.size()] == u'/'));
    if (above && (holder == nullptr || m.path.size() >= holder->path.size())) holder = &m;
  }
  if (holder == nullptr || holder->network || holder->pseudo) return 0;
  return BusTypeOfDevice(holder->device);
}

void GetUsbDrives(Platform::TStringList& strings) {
  for (const Platform::TMountPoint& m : Platform::MountTable()) {
    if (m.pseudo || m.network || BusTypeOfDevice(m.device) != BusTypeUsb) continue;
    strings.Add(Platform::IncludeTrailingPathDelimiter(m.path));
  }
}

bool RunningFromUSBStick() {
  // A network file system is never a USB stick: GetBusType says 0 for it.
  const std::u16string program = My_types::RunningProgramPath();
  return !program.empty() && GetBusType(program) == BusTypeUsb;
}

// Per-user folders

std::u16string UserConfigFolder() {
  std::u16string config = EnvironmentFolder("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  const std::u16string home = Platform::HomeFolder();
  return home.empty() ? std::u16string() : home + u"/.config";
}

std::u16string GetMyDocumentsFolder() {
  const std::u16string home = Platform::ExcludeTrailingPathDelimiter(Platform::HomeFolder());
  if (home.empty()) throw Platform::Exception("Couldn't find My Documents folder location.");
  std::u16string folder = XdgDocumentsDir(home);
  if (!folder.empty()) return folder;
  const Platform::TEntryKind documents = Platform::KindOfPath(home + u"/Documents");
  if (documents == Platform::TEntryKind::kFolder ||
      documents == Platform::TEntryKind::kSymlinkedFolder)
    return home + u"/Documents";
  return home;
}

std::u16string GetMyDocumentsVantrellFolder() { return GetMyDocumentsFolder() + u"/vantrell7"; }

std::u16string GetUsersAppDataFolder() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view rest = dirs != nullptr ? dirs : "";
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    if (!entry.empty() && entry.front() == '/')
      return Platform::ExcludeTrailingPathDelimiter(Platform::FromUtf8(entry));
  }
  return u"/usr/local/share";
}

// The settings pointer file

std::u16string FilenameForSettingsFolderInfo() {
  if (RunningFromUSBStick()) return ProgramFolder() + u"settings_folder.txt";
  return GetMyDocumentsVantrellFolder() + u"/settings_folder.txt";
}

std::u16string Get_Ini_Folder() {
  std::u16string pointer;
  try {
    pointer = FilenameForSettingsFolderInfo();
  } catch (const Platform::Exception&) {
    return {};  // no home: no pointer file either
  }
  if (Platform::KindOfPath(pointer) != Platform::TEntryKind::kRegular) return {};
  const Inifileu2::TMyMemIniFile ini(pointer);
  const std::u16string folder = ini.ReadString(u"Settings", u"folder", u"");
  if (Platform::EqualIgnoringCase(folder, u"self")) return ProgramFolder();
  return folder;
}

}  // namespace Component_utils
