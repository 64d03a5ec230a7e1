// File attributes as the bit values the suite stores and tests. Linux has
// no attribute bits, so they are read from the file system:
//   read-only  0x01  no write permission bit is set (owner, group or other)
//   hidden     0x02  the name begins with "." ("." and ".." themselves are not hidden)
//   system     0x04  never set
//   directory  0x10  the path is a folder (symbolic links are followed)
//   archive    0x20  every entry that is not a folder
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

inline constexpr int32_t faReadOnly = 0x01;
inline constexpr int32_t faHidden = 0x02;
inline constexpr int32_t faSysFile = 0x04;
inline constexpr int32_t faDirectory = 0x10;
inline constexpr int32_t faArchive = 0x20;

// The attributes of a path; -1 when it cannot be read.
int32_t FileGetAttr(const std::u16string& path);

// What kind of file system holds a path.
enum class TFileSystemKind { kUnreadable, kLocal, kNetwork, kOptical };
// kNetwork for NFS, SMB/CIFS, 9P, AFS, Ceph and Coda; kOptical for ISO 9660
// and UDF; kLocal for any other; kUnreadable when the path cannot be reached.
TFileSystemKind FileSystemKindOf(const std::u16string& path);

// Whether the last name of a path (trailing separators ignored) marks it
// hidden.
bool IsHiddenName(const std::u16string& path);

}  // namespace Platform
