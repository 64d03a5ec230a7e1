#include "controls/Component_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/Scoped_environment.h"
#include "../support/Temp_folder.h"
#include "environment/My_types.h"
#include "files/File_utils.h"
#include "platform/Exception.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Component_utils {
namespace {

using vt7_test::ScopedEnvironment;
using vt7_test::TempFolder;

// The device of the file system mounted at the deepest folder above path,
// as the mount table names it.
std::string MountDevice(const std::u16string& path) {
  const std::u16string drive = File_utils::DriveOfPath(path);
  std::string device = "?";
  for (const Platform::TMountPoint& m : Platform::MountTable())
    if (m.path == (drive.empty() ? u"/" : drive)) device = m.device;
  return device;
}

// A device tree as the kernel lays it out under /sys: a USB stick's
// partition below a USB controller and a SATA disk's partition below an
// ATA port, each bus folder with its "subsystem" link. /dev/block entries
// are linked to either by the tests.
class FakeSysfs {
 public:
  FakeSysfs() {
    tree_.MakeDir("sys/bus/usb");
    tree_.MakeDir("sys/bus/pci");
    tree_.MakeDir("sys/bus/scsi");
    tree_.MakeDir("sys/dev/block");
    const std::string pci = "sys/devices/pci0000:00/0000:00:14.0";
    usb_ = pci + "/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb/sdb1";
    sata_ = "sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda1";
    tree_.MakeDir(usb_);
    tree_.MakeDir(sata_);
    Subsystem("sys/devices/pci0000:00/0000:00:14.0", "pci");
    Subsystem(pci + "/usb2", "usb");
    Subsystem(pci + "/usb2/2-1", "usb");
    Subsystem(pci + "/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", "scsi");
    Subsystem("sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "scsi");
    saved_ = SysfsFolder;
    SysfsFolder = tree_.Path("sys");
  }
  ~FakeSysfs() { SysfsFolder = saved_; }

  // /sys/dev/block/<major:minor> leads to the USB or the SATA partition.
  void Link(const std::string& major_minor, bool usb) {
    ::unlink(tree_.Path("sys/dev/block/" + major_minor).c_str());
    tree_.Symlink(tree_.Path(usb ? usb_ : sata_), "sys/dev/block/" + major_minor);
  }

 private:
  void Subsystem(const std::string& folder, const std::string& bus) {
    tree_.Symlink(tree_.Path("sys/bus/" + bus), folder + "/subsystem");
  }

  TempFolder tree_;
  std::string usb_, sata_, saved_;
};

TEST(Drives, BusTypeFollowsTheDeviceTreeToAUsbController) {
  TempFolder files;
  files.Write("a.txt", "x");
  const std::string device = MountDevice(files.Path16());
  FakeSysfs sysfs;
  EXPECT_EQ(GetBusType(files.Path16("a.txt")), 0);  // no entry for the device
  sysfs.Link(device, true);
  EXPECT_EQ(GetBusType(files.Path16("a.txt")), BusTypeUsb);
  EXPECT_EQ(GetBusType(files.Path16()), BusTypeUsb);
  EXPECT_EQ(GetBusType(files.Path16("missing")), 0);
  sysfs.Link(device, false);
  EXPECT_EQ(GetBusType(files.Path16("a.txt")), 0);
}

TEST(Drives, UsbDrivesAreTheMountPointsOfUsbDevices) {
  TempFolder files;
  const std::u16string drive = File_utils::DriveOfPath(files.Path16());
  const std::u16string expected = drive.empty() ? u"/" : drive + u"/";
  FakeSysfs sysfs;
  Platform::TStringList drives;
  GetUsbDrives(drives);
  EXPECT_EQ(drives.Count(), 0);
  sysfs.Link(MountDevice(files.Path16()), true);
  GetUsbDrives(drives);
  EXPECT_GE(drives.IndexOf(expected), 0) << Platform::ToUtf8(drives.Text());
}

TEST(Drives, ARunningProgramOnUsbKeepsItsPointerFileBesideIt) {
  TempFolder home;
  ScopedEnvironment env;
  env.Set("HOME", home.Path());
  env.Set("XDG_CONFIG_HOME", nullptr);
  const std::u16string program = My_types::RunningProgramPath();
  FakeSysfs sysfs;
  EXPECT_FALSE(RunningFromUSBStick());
  EXPECT_EQ(FilenameForSettingsFolderInfo(), home.Path16("vantrell7/settings_folder.txt"));
  sysfs.Link(MountDevice(program), true);
  EXPECT_TRUE(RunningFromUSBStick());
  EXPECT_EQ(FilenameForSettingsFolderInfo(),
            Platform::ExtractFilePath(program) + u"settings_folder.txt");
}

TEST(UserFolders, DocumentsFromUserDirsElseDocumentsElseHome) {
  TempFolder home;
  ScopedEnvironment env;
  env.Set("HOME", home.Path());
  env.Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16());
  home.MakeDir("Documents");
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16("Documents"));
  EXPECT_EQ(GetMyDocumentsVantrellFolder(), home.Path16("Documents/vantrell7"));

  struct Case {
    const char* line;
    std::u16string expected;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"", home.Path16("Papiere")},
      {"  XDG_DOCUMENTS_DIR=\"/srv/docs/\"", u"/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/with \\\"quote\\\"\"", home.Path16("with \"quote\"")},
      {"XDG_DOCUMENTS_DIR=\"relative/docs\"", home.Path16("Documents")},
      {"# XDG_DOCUMENTS_DIR=\"/commented\"", home.Path16("Documents")},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"", home.Path16("Documents")},
  };
  for (const Case& c : cases) {
    home.Write(".config/user-dirs.dirs",
               std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.line + "\n");
    EXPECT_EQ(GetMyDocumentsFolder(), c.expected) << c.line;
  }
  // XDG_CONFIG_HOME moves the file.
  home.Write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n");
  env.Set("XDG_CONFIG_HOME", home.Path("cfg"));
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16("Elsewhere"));
}

TEST(UserFolders, AllUsersDataIsTheFirstAbsoluteDataFolder) {
  ScopedEnvironment env;
  struct Case {
    const char* dirs;
    const char16_t* expected;
  } cases[] = {
      {"/opt/share/:/usr/share", u"/opt/share"},
      {"relative:/x/y", u"/x/y"},
      {"", u"/usr/local/share"},
      {nullptr, u"/usr/local/share"},
  };
  for (const Case& c : cases) {
    env.Set("XDG_DATA_DIRS", c.dirs);
    EXPECT_EQ(GetUsersAppDataFolder(), c.expected) << (c.dirs ? c.dirs : "unset");
  }
}

TEST(PointerFile, NamesTheSettingsFolder) {
  TempFolder home;
  ScopedEnvironment env;
  env.Set("HOME", home.Path());
  env.Set("XDG_CONFIG_HOME", nullptr);
  home.MakeDir("Documents");
  EXPECT_EQ(Get_Ini_Folder(), u"");  // no pointer file
  const std::string pointer = "Documents/vantrell7/settings_folder.txt";
  struct Case {
    const char* file;
    std::u16string expected;
  } cases[] = {
      {"[Settings]\nfolder=self\n", Platform::ExtractFilePath(My_types::RunningProgramPath())},
      {"[Settings]\nfolder=/data/vt settings/\n", u"/data/vt settings/"},
      {"[Settings]\nother=1\n", u""},
      {"[Elsewhere]\nfolder=/x\n", u""},
  };
  for (const Case& c : cases) {
    home.Write(pointer, c.file);
    EXPECT_EQ(Get_Ini_Folder(), c.expected) << c.file;
  }
}

}  // namespace
}  // namespace Component_utils
