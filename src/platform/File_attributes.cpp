/*
 * Maps a path's state on Linux onto the suite's attribute bits and file-system kinds. FileGetAttr
 * stats the path, following links, and takes the hidden bit from IsHiddenName, which looks only at
 * the last name. FileSystemKindOf sorts the statfs type into network, optical or local.
 */
#include "platform/File_attributes.h"

#include <sys/stat.h>
#include <sys/vfs.h>

#include "platform/Unicode_strings.h"

namespace Platform {

bool IsHiddenName(const std::u16string& path) {
  // Trailing slashes are skipped first. For "/home/u/.cache/" the name is ".cache", so the result
  // is true; an empty path, or one made only of slashes, finds npos and is not hidden.
  const size_t last = path.find_last_not_of(u'/');
  if (last == std::u16string::npos) return false;
  const size_t slash = path.rfind(u'/', last);
  const size_t start = slash == std::u16string::npos ? 0 : slash + 1;
  const std::u16string_view name(path.data() + start, last + 1 - start);
  return !name.empty() && name[0] == u'.' && name != u"." && name != u"..";
}

TFileSystemKind FileSystemKindOf(const std::u16string& path) {
  struct statfs info;
  if (path.empty() || ::statfs(ToUtf8(path).c_str(), &info) != 0) {
    return TFileSystemKind::kUnreadable;
  }
  switch (static_cast<uint32_t>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x01021997:  // 9P
    case 0x5346414F:  // AFS
    case 0x00C36400:  // Ceph
    case 0x73757245:  // Coda
      return TFileSystemKind::kNetwork;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return TFileSystemKind::kOptical;
    default:
      return TFileSystemKind::kLocal;
  }
}

int32_t FileGetAttr(const std::u16string& path) {
  struct stat info;
  if (path.empty() || ::stat(ToUtf8(path).c_str(), &info) != 0) return -1;
  int32_t attributes = S_ISDIR(info.st_mode) ? faDirectory : faArchive;
  // Read-only means that no write bit is set for anyone.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= faReadOnly;
  if (IsHiddenName(path)) attributes |= faHidden;
  return attributes;
}

}  // namespace Platform
