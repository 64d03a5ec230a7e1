// Services the suite's forms share: the drives and per-user folders where
// settings live, with the rule that lets the suite run from a USB stick
// with its settings beside the program.
//
// Drives are mounted file systems, named by their mount points (Linux has
// no drive letters). A drive's bus is read from the kernel's device tree:
// /sys/dev/block/<major:minor> links to the block device, and the device
// sits on USB when a folder above it has a "subsystem" link to the USB bus.
//
// Per-user folders follow the XDG conventions: documents from
// XDG_DOCUMENTS_DIR in user-dirs.dirs, all-users data from XDG_DATA_DIRS.
//
// Settings pointer file "settings_folder.txt": an ini file whose key
// "folder" in section "Settings" names the folder holding the programs'
// settings; "self" stands for the running program's own folder.
//
// Errors: GetMyDocumentsFolder raises Platform::Exception when the user has
// no home folder; everything else reports by its result. Caller's thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/String_lists.h"

namespace Component_utils {

// Drives.

// Where the kernel's device tree is read ("/sys"); tests point it at a fake.
extern std::string SysfsFolder;

inline constexpr int32_t BusTypeUsb = 7;

// BusTypeUsb when the file system holding path lives on a USB device, else
// 0 (also when path does not exist or the tree cannot be read).
int32_t GetBusType(const std::u16string& path);
// Adds the mount point (with a trailing "/") of every mounted file system
// on a USB device.
void GetUsbDrives(Platform::TStringList& strings);
// The running program lies on a USB device and not on a network file system.
bool RunningFromUSBStick();

// Per-user folders (without trailing "/").

// XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), else ~/Documents when it is a folder, else the home folder.
// Raises "Couldn't find My Documents folder location." without a home.
std::u16string GetMyDocumentsFolder();
// The documents folder plus "/vantrell7".
std::u16string GetMyDocumentsVantrellFolder();
// The first absolute folder of $XDG_DATA_DIRS, else "/usr/local/share".
std::u16string GetUsersAppDataFolder();
// $XDG_CONFIG_HOME (absolute), else ~/.config; empty without a home.
std::u16string UserConfigFolder();

// The settings pointer file.

// The program's folder plus "settings_folder.txt" when running from a USB
// stick, else the suite's per-user folder plus "/settings_folder.txt".
std::u16string FilenameForSettingsFolderInfo();
// Empty unless the pointer file exists; then its "folder" value (empty when
// missing), "self" giving the program's folder with a trailing "/".
std::u16string Get_Ini_Folder();

}  // namespace Component_utils
