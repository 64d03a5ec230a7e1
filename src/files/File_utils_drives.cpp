/*
 * Answers drive questions from Platform::MountTable, with pseudo file systems left out. A drive's
 * root is its mount point with a trailing delimiter. The mount that holds a path is found with
 * DriveOfPath and then looked up in the table by its mount point. Volume names and serial numbers
 * come from matching the mount's source device, resolved through realpath, against the links in
 * /dev/disk/by-label and /dev/disk/by-uuid. A source with no such link gives an empty name and a
 * serial of 0.
 */
#include "files/File_utils_drives.h"

#include <dirent.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "files/File_utils.h"
#include "platform/Case_mapping.h"
#include "platform/File_system.h"
#include "platform/Format.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_storage.h"

namespace File_utils {

namespace {

std::vector<Platform::TMountPoint> Drives() {
  std::vector<Platform::TMountPoint> drives;
  // Each call asks MountTable again and keeps its non-pseudo entries in table order.
  for (Platform::TMountPoint& m : Platform::MountTable())
    if (!m.pseudo) drives.push_back(std::move(m));
  return drives;
}

// The mount holding root (the last mounted there wins, as the kernel's does).
std::optional<Platform::TMountPoint> DriveOf(const std::u16string& root) {
  const std::u16string mount = File_utils::DriveOfPath(root);
  std::optional<Platform::TMountPoint> found;
  for (Platform::TMountPoint& m : Platform::MountTable())
    if (m.path == (mount.empty() ? u"/" : mount)) found = std::move(m);
  return found;
}

// The name of the link in /dev/disk/<kind> that leads to device; empty
// when there is none. Names there escape unusual bytes as \xHH.
std::string DiskLinkName(const std::string& kind, const std::string& device) {
  char device_real[PATH_MAX];
  // A source that realpath cannot resolve has no link and gives an empty name.
  if (::realpath(device.c_str(), device_real) == nullptr) return {};
  const std::string folder = "/dev/disk/" + kind;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* d = ::readdir(dir)) {
    char real[PATH_MAX];
    const std::string link = folder + "/" + d->d_name;
    // Entries beginning with "." are skipped, which includes the folder's own "." and "..". The
    // first link that resolves to the same device wins.
    if (d->d_name[0] != '.' && ::realpath(link.c_str(), real) != nullptr &&
        std::string(real) == device_real) {
      found = d->d_name;
      break;
    }
  }
  ::closedir(dir);
  std::string unescaped;
  for (size_t i = 0; i < found.size(); ++i) {
    // Each \xHH whose two digits are present becomes one byte, so "MY\x20DISK" gives "MY DISK"; i
    // then skips the rest of the escape.
    if (found.compare(i, 2, "\\x") == 0 && i + 3 < found.size()) {
      unescaped += static_cast<char>(std::strtol(found.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      unescaped += found[i];
    }
  }
  return unescaped;
}

uint32_t SerialFromUuid(const std::string& uuid) {
  std::string hex;
  for (char c : uuid) {
    // Non-hex characters, such as the UUID's dashes, are skipped, so "1234-ABCD" gives 0x1234ABCD.
    // Fewer than eight digits give 0.
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    if (hex.size() == 8) break;
  }
  return hex.size() == 8 ? static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)) : 0;
}

}  // namespace

int32_t NumberOfDrives() { return static_cast<int32_t>(Drives().size()); }

int32_t NumberOfNetworkDrives() {
  int32_t n = 0;
  for (const Platform::TMountPoint& m : Drives()) n += m.network ? 1 : 0;
  return n;
}

std::u16string AllNetworkDrives() {
  std::u16string list;
  for (const Platform::TMountPoint& m : Drives()) {
    if (!m.network) continue;
    if (!list.empty()) list += u',';
    list += Platform::IncludeTrailingPathDelimiter(m.path);
  }
  return list;
}

std::u16string DriveWithMostFreeSpace() {
  std::u16string best;
  uint64_t most = 0;
  for (const Platform::TMountPoint& m : Drives()) {
    struct statvfs vfs;
    // Network, removable and read-only mounts are passed over, as is any mount that statvfs cannot
    // query.
    if (m.network || m.removable || m.read_only ||
        ::statvfs(Platform::ToUtf8(m.path).c_str(), &vfs) != 0)
      continue;
    // Free bytes are the blocks available to unprivileged users times the fragment size.
    const uint64_t free_bytes = uint64_t{vfs.f_bavail} * vfs.f_frsize;
    // The strict comparison keeps the first drive on a tie. The empty check takes the first
    // candidate even when it has no free space.
    if (best.empty() || free_bytes > most) {
      best = Platform::IncludeTrailingPathDelimiter(m.path);
      most = free_bytes;
    }
  }
  return best;
}

std::u16string VolumeID(const std::u16string& root) {
  const std::optional<Platform::TMountPoint> drive = DriveOf(root);
  // When no drive is known the label is empty, which gives "[]".
  const std::string label = drive ? DiskLinkName("by-label", drive->source) : std::string();
  return u"[" + Platform::ToUpper(Platform::FromUtf8(label)) + u"]";
}

std::u16string NetworkVolume(const std::u16string& root) {
  const std::optional<Platform::TMountPoint> drive = DriveOf(root);
  if (drive && drive->network) return Platform::ToUpper(Platform::FromUtf8(drive->source));
  return VolumeID(root);
}

bool DiskVolumeNameAndSerialNo(const std::u16string& root, TNameAndSerialNumber& rec) {
  // The record is zeroed first, so a false return leaves no stale name or number.
  rec = TNameAndSerialNumber{};
  const std::optional<Platform::TMountPoint> drive = DriveOf(root);
  if (!drive || !Platform::PathExists(root)) return false;
  const std::u16string label = Platform::FromUtf8(DiskLinkName("by-label", drive->source));
  Wdef::SetFixedText(rec.nome, label);
  rec.number = SerialFromUuid(DiskLinkName("by-uuid", drive->source));
  return true;
}

// The result of DiskVolumeNameAndSerialNo is ignored, because its zeroed record already gives 0
// for an unknown drive.
uint32_t VolumeSerialNumber(const std::u16string& root) {
  TNameAndSerialNumber rec;
  DiskVolumeNameAndSerialNo(root, rec);
  return rec.number;
}

std::u16string VolumeSerialNumberStr(const std::u16string& root) {
  const uint32_t n = VolumeSerialNumber(root);
  // For example, 0x1234ABCD gives "1234-ABCD".
  return Platform::Format(u"%.4X-%.4X", {n >> 16, n & 0xFFFF});
}

}  // namespace File_utils
