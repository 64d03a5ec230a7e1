/*
 * Checks the control helpers in a controlled setting. A FakeSysfs tree replaces the global
 * SysfsFolder for its lifetime and decides which bus a drive is on. ScopedEnvironment and
 * TempFolder fix HOME and the XDG variables, and hooks replace the yield procedure and the folder
 * dialog. The drive tests look up the real mount device of a temporary folder and link a
 * /sys/dev/block entry of that name to the USB or SATA branch, so the code under test walks a
 * known tree. The other tests cover message decoding, setting properties by name and walks over a
 * fixed form that owns nested components.
 */
#include "controls/Component_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/Scoped_environment.h"
#include "../support/Temp_folder.h"
#include "environment/My_types.h"
#include "environment/Mykpsmall.h"
#include "files/File_utils.h"
#include "platform/Check_controls.h"
#include "platform/Dialogs.h"
#include "platform/Edit_controls.h"
#include "platform/Exception.h"
#include "platform/Ext_controls.h"
#include "platform/File_system.h"
#include "platform/Forms.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

namespace Component_utils {
namespace {

using vt7_test::ScopedEnvironment;
using vt7_test::TempFolder;

// The device of the file system mounted at the deepest folder above path,
// as the mount table names it.
std::string MountDevice(const std::u16string& path) {
  // Picks the mount table entry whose path equals the folder's drive, or "/" when the drive comes
  // back empty. Each match overwrites the result, so the last matching line wins, and "?" is
  // returned when nothing matches. The tests use the result as the name of a /sys/dev/block entry.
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
  // The bus folders are made first so that each "subsystem" link points at a folder that exists.
  // Both branches carry a scsi link. Only the USB branch also carries usb links higher up, on usb2
  // and 2-1.
  FakeSysfs() {
    tree_.MakeDir("sys/bus/usb");
    tree_.MakeDir("sys/bus/pci");
    tree_.MakeDir("sys/bus/scsi");
    tree_.MakeDir("sys/dev/block");
    // The USB controller's folder, shared by the usb_ path and its pci subsystem link.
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
    // SysfsFolder is the global that the code under test reads. The previous value is kept so the
    // destructor can restore it before tree_ is deleted.
    saved_ = SysfsFolder;
    SysfsFolder = tree_.Path("sys");
  }
  ~FakeSysfs() { SysfsFolder = saved_; }

  // /sys/dev/block/<major:minor> leads to the USB or the SATA partition.
  void Link(const std::string& major_minor, bool usb) {
    ::unlink(tree_.Path("sys/dev/block/" + major_minor).c_str());
    // Any earlier entry is unlinked first so one device can be pointed elsewhere, as the first
    // drive test does when it moves from USB to SATA.
    tree_.Symlink(tree_.Path(usb ? usb_ : sata_), "sys/dev/block/" + major_minor);
  }

 private:
  // Links folder/subsystem to sys/bus/<bus>, the shape each device folder has in the kernel's
  // tree.
  void Subsystem(const std::string& folder, const std::string& bus) {
    tree_.Symlink(tree_.Path("sys/bus/" + bus), folder + "/subsystem");
  }

  TempFolder tree_;
  std::string usb_, sata_, saved_;
};

// With no /sys/dev/block entry the bus is 0. After linking to the USB branch, both a file and its
// folder report USB, yet a missing file stays 0, so the path must exist. Pointing the entry at the
// SATA branch, which has only a scsi link, gives 0 again.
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
  // Drives are listed with a trailing slash, except the root, which is "/" alone; an empty drive
  // means the root.
  const std::u16string expected = drive.empty() ? u"/" : drive + u"/";
  FakeSysfs sysfs;
  Platform::TStringList drives;
  GetUsbDrives(drives);
  // Before any link the fake tree knows no device, so even a real USB stick on the machine is not
  // listed.
  EXPECT_EQ(drives.Count(), 0);
  sysfs.Link(MountDevice(files.Path16()), true);
  GetUsbDrives(drives);
  // Only membership is checked, because other mount points of the same device may be listed too.
  EXPECT_GE(drives.IndexOf(expected), 0) << Platform::ToUtf8(drives.Text());
}

TEST(Drives, ARunningProgramOnUsbKeepsItsPointerFileBesideIt) {
  TempFolder home;
  ScopedEnvironment env;
  env.Set("HOME", home.Path());
  // Unset so that an outside XDG_CONFIG_HOME cannot change where files are looked for.
  env.Set("XDG_CONFIG_HOME", nullptr);
  const std::u16string program = My_types::RunningProgramPath();
  FakeSysfs sysfs;
  // Unlinked, the pointer file is expected under HOME/vantrell7. Once the program's device leads
  // to the USB branch, it is expected in the program's own folder.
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
  // Falls back to HOME while no Documents folder exists, then to HOME/Documents.
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16());
  home.MakeDir("Documents");
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16("Documents"));
  EXPECT_EQ(GetMyDocumentsVantrellFolder(), home.Path16("Documents/vantrell7"));

  // Each case rewrites user-dirs.dirs with an XDG_DESKTOP_DIR line first. $HOME is expanded,
  // leading blanks are allowed, a trailing slash is dropped and escaped quotes are unquoted. A
  // relative value, a commented line or a file without XDG_DOCUMENTS_DIR all fall back to
  // HOME/Documents.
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
  // The file is now read from $XDG_CONFIG_HOME instead of HOME/.config.
  env.Set("XDG_CONFIG_HOME", home.Path("cfg"));
  EXPECT_EQ(GetMyDocumentsFolder(), home.Path16("Elsewhere"));
}

TEST(UserFolders, AllUsersDataIsTheFirstAbsoluteDataFolder) {
  ScopedEnvironment env;
  // XDG_DATA_DIRS is split on colons. The first absolute entry wins with its trailing slash
  // removed, relative entries are skipped, and an empty or unset variable falls back to
  // /usr/local/share. Setting nullptr unsets the variable.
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
  // The pointer file sits in the vantrell7 subfolder of the Documents folder, which is why
  // Documents is made first.
  EXPECT_EQ(Get_Ini_Folder(), u"");  // no pointer file
  const std::string pointer = "Documents/vantrell7/settings_folder.txt";
  // folder=self means the running program's folder, and any other value comes back as written,
  // trailing slash and blank included. A missing key, or a key outside [Settings], gives an empty
  // string.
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

// Messages

TEST(Messages, CodeToolAndWindowFromTheParameters) {
  // wparam holds the code in its low 16 bits and the tool in its high 16. For example, 0x000402BF
  // gives code 0x02BF = 703 and tool 4, tt_hub, while high halves such as 0x0015 or 0xFFFF give
  // tt_no_tool_at_all. The window is the magnitude of lparam as an unsigned 32-bit value, so -1000
  // gives 1000 and INT32_MIN gives 2147483648.
  struct Case {
    uintptr_t wparam;
    intptr_t lparam;
    uint16_t code;
    My_types_mini::tool_type tool;
    uint32_t window;
  } cases[] = {
      {0x000402BF, -1000, 703, My_types_mini::tt_hub, 1000},
      {0x000102BF, 1000, 703, My_types_mini::tt_kwicer, 1000},
      {0xFFFF0001, 5, 1, My_types_mini::tt_no_tool_at_all, 5},
      {0x00150001, 5, 1, My_types_mini::tt_no_tool_at_all, 5},
      {0x00140001, 5, 1, My_types_mini::tt_tavvel, 5},
      {0x000402C0, INT32_MIN, 704, My_types_mini::tt_hub, 2147483648u},
  };
  for (const Case& c : cases) {
    // Result starts at 0 and must still be 0 afterwards, so decoding does not answer the message.
    Platform::TMessage message{1256, c.wparam, c.lparam, 99};
    My_types_mini::my_message_type msg{};
    MessageFromCallingProgram(message, msg);
    EXPECT_EQ(msg.code_and_tool.code, c.code);
    EXPECT_EQ(msg.code_and_tool.calling_tool, c.tool) << std::hex << c.wparam;
    EXPECT_EQ(msg.window_which_sent_it, c.window) << c.lparam;
    EXPECT_EQ(message.Result, 0);
    My_types_mini::my_extra_message_type extra{};
    MessageExtraFromCallingProgram(message, extra);
    EXPECT_EQ(extra.code_and_tool.code, c.code);
    // The extra form keeps lparam as a signed 32-bit value, sign included, unlike the window
    // above.
    EXPECT_EQ(extra.additional, static_cast<int32_t>(c.lparam));
  }
}

// Published properties

TEST(Properties, TrySetPropValueConvertsLikeAVariantOrRefuses) {
  // Values are converted as a variant would convert them. Text that parses is accepted. Text that
  // does not parse, an unknown property, an integer too large for the property and a null object
  // are all refused, and the value stays as it was.
  Platform::TSpinEdit spin(nullptr);
  spin.SetValue(7);
  EXPECT_FALSE(TrySetPropValue(spin, u"Value", Platform::TPropValue(std::u16string(u"abc"))));
  EXPECT_EQ(spin.Value(), 7);
  EXPECT_FALSE(TrySetPropValue(spin, u"NoSuchProperty", Platform::TPropValue(int64_t{3})));
  EXPECT_FALSE(TrySetPropValue(spin, u"Value", Platform::TPropValue(int64_t{1} << 40)));
  EXPECT_FALSE(TrySetPropValue(spin, u"Value", static_cast<Platform::TObject*>(nullptr)));
  EXPECT_EQ(spin.Value(), 7);
  EXPECT_TRUE(TrySetPropValue(spin, u"Value", Platform::TPropValue(std::u16string(u"12"))));
  EXPECT_EQ(spin.Value(), 12);
  // Property names match regardless of case.
  EXPECT_TRUE(TrySetPropValue(spin, u"value", Platform::TPropValue(int64_t{13})));
  EXPECT_EQ(spin.Value(), 13);
  // Enumerated properties take the name of the value. After the switch to stFloat, Text set from
  // an integer shows up in FloatValue.
  EXPECT_TRUE(TrySetPropValue(spin, u"SpinType", Platform::TPropValue(std::u16string(u"stFloat"))));
  EXPECT_EQ(spin.SpinType(), Platform::stFloat);
  EXPECT_TRUE(TrySetPropValue(spin, u"FloatValue", Platform::TPropValue(std::u16string(u"2.5"))));
  EXPECT_EQ(spin.FloatValue(), 2.5);
  EXPECT_TRUE(TrySetPropValue(spin, u"Text", Platform::TPropValue(int64_t{4})));
  EXPECT_EQ(spin.FloatValue(), 4);
  EXPECT_TRUE(TrySetPropValue(spin, u"ReadOnly", Platform::TPropValue(std::u16string(u"True"))));
  EXPECT_TRUE(spin.ReadOnly());

  Platform::TButton button(nullptr);
  Platform::TImageList images(16, 16);
  // Object properties accept only an object of the property's class, so the spin edit is refused
  // for Images, and an image list is refused for the text property Caption.
  EXPECT_TRUE(TrySetPropValue(button, u"Images", &images));
  EXPECT_EQ(button.Images(), &images);
  EXPECT_FALSE(TrySetPropValue(button, u"Images", &spin));  // not an image list
  EXPECT_FALSE(TrySetPropValue(button, u"Caption", &images));
  EXPECT_EQ(button.Images(), &images);

  // True only when the property exists, is ordinal and differs from the given number; Text exists
  // but is not ordinal.
  EXPECT_TRUE(ObjHasPropertyAndNotValue(spin, u"Value", 5));
  EXPECT_FALSE(ObjHasPropertyAndNotValue(spin, u"Value", 4));
  EXPECT_FALSE(ObjHasPropertyAndNotValue(spin, u"Missing", 5));
  EXPECT_FALSE(ObjHasPropertyAndNotValue(spin, u"Text", 5));  // not ordinal
}

// Walks: a form owning a panel and an edit on it, a frame with its own
// check box and edit, an unnamed label and a button with images.
class WalkTest : public ::testing::Test {
 protected:
  // The edit is owned by the form but parented by the panel, and the frame owns its own check box
  // and edit, so ownership and parentage differ. The label gets an empty name.
  WalkTest() : form_(nullptr), images_(16, 16) {
    panel_ = Named<Platform::TPanel>(&form_, u"Panel", &form_);
    edit_ = Named<Platform::TEdit>(&form_, u"Edit", panel_);
    frame_ = Named<Platform::TFrame>(&form_, u"Frame", &form_);
    box_ = Named<Platform::TCheckBox>(frame_, u"Box", frame_);
    frame_edit_ = Named<Platform::TEdit>(frame_, u"FrameEdit", frame_);
    Named<Platform::TLabel>(&form_, u"", &form_);
    button_ = Named<Platform::TButton>(&form_, u"Button", &form_);
    button_->SetImages(&images_);
  }
  // The yield hook is global, and one test sets it to a lambda over that test's locals. Clearing
  // it stops later tests from calling a closure whose locals no longer exist.
  ~WalkTest() override { Mykpsmall::AYieldProcessProc = nullptr; }

  template <class T>
  static T* Named(Platform::TComponent* owner, const char16_t* name,
                  Platform::TWinControl* parent) {
    // The owner frees the component and the parent displays it; both are set so the two can
    // differ.
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    return c;
  }

  // Collects names in the order the walk meets the components.
  std::vector<std::u16string> NamesOfActions(const TComponentClasses& classes) {
    std::vector<std::u16string> names;
    SetAllOfXTypesComponentsToDoThis(
        form_, [&](Platform::TComponent& c) { names.push_back(c.Name()); }, classes);
    return names;
  }

  Platform::TForm form_;
  Platform::TImageList images_;
  Platform::TPanel* panel_;
  Platform::TEdit* edit_;
  Platform::TFrame* frame_;
  Platform::TCheckBox* box_;
  Platform::TEdit* frame_edit_;
  Platform::TButton* button_;
};

TEST_F(WalkTest, EachComponentOncePerClassAndOnceOverall) {
  using Names = std::vector<std::u16string>;
  // The edit is owned by the form and sits on the panel: met once.
  EXPECT_EQ(NamesOfActions({&Platform::ClassOf<Platform::TEdit>()}),
            (Names{u"Edit", u"FrameEdit"}));
  // The walk follows the form's owned list and goes into the frame's own components right after
  // the frame. The unnamed label is left out even though it is a control.
  EXPECT_EQ(NamesOfActions({&Platform::ClassOf<Platform::TControl>()}),
            (Names{u"Panel", u"Edit", u"Frame", u"Box", u"FrameEdit", u"Button"}));
  // Once per class listed.
  EXPECT_EQ(NamesOfActions({&Platform::ClassOf<Platform::TCustomEdit>(),
                            &Platform::ClassOf<Platform::TEdit>()}),
            (Names{u"Edit", u"FrameEdit", u"Edit", u"FrameEdit"}));
  int calls = 0;
  // A null action is accepted and has no visible effect.
  SetAllOfThisComponentsToDoThis(form_, nullptr, Platform::ClassOf<Platform::TEdit>());
  // This form takes the classes as separate arguments; one check box and one panel make two calls.
  SetAllOfTheseComponentsToDoThis(
      form_, [&](Platform::TComponent&) { ++calls; }, Platform::ClassOf<Platform::TCheckBox>(),
      Platform::ClassOf<Platform::TPanel>());
  EXPECT_EQ(calls, 2);

  std::vector<Platform::TComponent*> relevant;
  // Repeated loads add to the same list without repeating a component. The button is included as
  // well, as the expected vector shows.
  LoadAllRelevantComponentsOfForm(form_, {&Platform::ClassOf<Platform::TCustomEdit>()}, relevant);
  LoadAllRelevantComponentsOfForm(form_, {&Platform::ClassOf<Platform::TEdit>()}, relevant);
  EXPECT_EQ(relevant, (std::vector<Platform::TComponent*>{edit_, frame_edit_, button_}));

  TMyComponentList found;
  // Finds the one component with a Checked property of type 1 and stores both its name and its
  // object. A null list on the next call is tolerated.
  FindComponentsWPropertyOfTypes(form_, &found, u"Checked", 1);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Strings(0), u"Box");
  EXPECT_EQ(found.Rec(0)->obj, box_);
  FindComponentsWPropertyOfTypes(form_, nullptr, u"Checked", 1);
}

TEST_F(WalkTest, AComponentFreedWhileThePumpRunsIsSkipped) {
  int yields = 0;
  // The edit, second in the form's owned list, is freed by the first yield before the walk reaches
  // it, so its name never appears and it is never touched.
  Mykpsmall::AYieldProcessProc = [&] {
    if (++yields == 1) delete edit_;
  };
  std::vector<std::u16string> names;
  SetAllOfThisComponentsToDoThis(
      form_, [&](Platform::TComponent& c) { names.push_back(c.Name()); },
      Platform::ClassOf<Platform::TControl>());
  EXPECT_EQ(names,
            (std::vector<std::u16string>{u"Panel", u"Frame", u"Box", u"FrameEdit", u"Button"}));
  EXPECT_EQ(yields, 5);  // once per component the form owned at the start
}

TEST(FolderDialog, AChosenFolderBecomesTheTextAndHeadlessChoosesNone) {
  Platform::TForm form(nullptr);
  auto* edit = new TMyOpenFolderDialog(&form);
  edit->SetText(u"/start");
  std::vector<std::string> events;
  edit->OnButtonClick = [&](Platform::TObject*) { events.push_back("button"); };
  edit->OnFolderChosen = [&](Platform::TObject*) { events.push_back("chosen"); };
  edit->ButtonClick();  // no dialog: nothing chosen
  EXPECT_EQ(edit->Text(), u"/start");
  // The hook replaces the dialog. It records the title, OK caption and starting folder, and its
  // result becomes the text.
  Platform::ChooseFolderHook = [&](const std::u16string& title, const std::u16string& ok,
                                   const std::u16string& start) -> std::optional<std::u16string> {
    events.push_back(Platform::ToUtf8(title + u"|" + ok + u"|" + start));
    return u"/chosen";
  };
  edit->SetBounds(0, 0, 120, 24);
  const Platform::TRect button = edit->ButtonRect();
  // A left press inside the button area takes the same path as a click: OnButtonClick, then the
  // dialog, then OnFolderChosen once the text has changed.
  edit->MouseDown(Platform::mbLeft, {}, button.Left + 2, button.Top + 2);
  // Cleared at once so that no later test reaches this hook.
  Platform::ChooseFolderHook = nullptr;
  EXPECT_EQ(edit->Text(), u"/chosen");
  EXPECT_EQ(events, (std::vector<std::string>{"button", "button", "Select Folder|Select|/start",
                                              "chosen"}));
  // After Register the class can be found by name.
  Register();
  EXPECT_NE(Platform::FindComponentClass(u"TMyOpenFolderDialog"), nullptr);
}

}  // namespace
}  // namespace Component_utils
