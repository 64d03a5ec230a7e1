// Questions about drives, answered from the mount table. Linux has no drive
// letters: a drive here is a mounted file system, named by its mount point
// with a trailing delimiter ("/", "/media/ann/STICK/"). Pseudo file systems
// (proc, sysfs, cgroup, ...) are not drives. Volume names come from
// /dev/disk/by-label and serial numbers from /dev/disk/by-uuid (the first
// eight hexadecimal digits of the file system's UUID, which for FAT and
// NTFS volumes is the serial number Windows shows).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace File_utils {

struct TNameAndSerialNumber {
  std::array<char16_t, 262> nome;  // the volume name, zero-terminated
  uint32_t number;                 // the volume serial number
};
static_assert(sizeof(TNameAndSerialNumber) == 528);
static_assert(offsetof(TNameAndSerialNumber, number) == 524);

int32_t NumberOfDrives();
int32_t NumberOfNetworkDrives();
// The network drives' roots joined by ",".
std::u16string AllNetworkDrives();
// The root of the writable fixed drive with the most free space (the first
// on a tie); empty when there is none.
std::u16string DriveWithMostFreeSpace();
// "[LABEL]": the volume label of the drive holding root, upper-cased;
// "[]" when it has none.
std::u16string VolumeID(const std::u16string& root);
// For a network drive, the remote name it is connected to, upper-cased;
// otherwise VolumeID(root).
std::u16string NetworkVolume(const std::u16string& root);
// Fills name and serial number; a zeroed record and false when the drive
// holding root is unknown.
bool DiskVolumeNameAndSerialNo(const std::u16string& root, TNameAndSerialNumber& rec);
uint32_t VolumeSerialNumber(const std::u16string& root);
// "XXXX-XXXX", high word first.
std::u16string VolumeSerialNumberStr(const std::u16string& root);

}  // namespace File_utils
