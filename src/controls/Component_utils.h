// Services the suite's forms share: decoding the messages the suite's
// programs send one another, finding and treating the components of a form
// by kind or by published property, setting published properties by name
// without failing, an edit with a folder-choosing button, and the drives
// and per-user folders where settings live, with the rule that lets the
// suite run from a USB stick with its settings beside the program.
//
// Messages: the first parameter holds the command code in its low 16 bits
// and the sending tool in the next 16 (a tool beyond the enumeration reads
// as tt_no_tool_at_all); the second holds the sender's window, taken as its
// magnitude in 64 bits (-2147483648 gives 2147483648), or an extra integer.
//
// Walks over a form: the components it owns and every control nested in a
// windowed one, each met once; unnamed ones are left out. The walks let the
// host's message pump run (MyYieldProcess) once per component the form
// owns; a component freed meanwhile is skipped.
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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/My_types_mini.h"
#include "platform/Components.h"
#include "platform/Controls.h"
#include "platform/Edit_controls.h"
#include "platform/String_lists.h"

namespace Component_utils {

// Messages between the suite's programs.

void MessageFromCallingProgram(Platform::TMessage& message, My_types_mini::my_message_type& msg);
void MessageExtraFromCallingProgram(Platform::TMessage& message,
                                    My_types_mini::my_extra_message_type& msg);

// Published properties.

// Sets a published property; false, the object unchanged, when it has no
// such property or the value does not fit it.
bool TrySetPropValue(Platform::TComponent& obj, std::u16string_view prop_name,
                     const Platform::TPropValue& value);
bool TrySetPropValue(Platform::TComponent& obj, std::u16string_view prop_name,
                     Platform::TObject* object);
// The object has the published ordinal property and its value is not value.
bool ObjHasPropertyAndNotValue(Platform::TComponent& obj, std::u16string_view prop_name,
                               int64_t value);

// Lists of components: the component's class and the component, by name.
struct TMyComponentRec {
  const Platform::TComponentClass* classe = nullptr;
  Platform::TComponent* obj = nullptr;
};
class TMyComponentHolder : public Platform::TObject {
 public:
  explicit TMyComponentHolder(TMyComponentRec rec) : rec_(rec) {}
  const TMyComponentRec& Rec() const { return rec_; }

 private:
  TMyComponentRec rec_;
};
// Names with holders as their objects; the list owns the holders.
class TMyComponentList : public Platform::TStringList {
 public:
  TMyComponentList() : Platform::TStringList(true) {}
  void AddComponent(Platform::TComponent& component, const Platform::TComponentClass* classe);
  const TMyComponentRec* Rec(int32_t index) const;
};

using TComponentClasses = std::vector<const Platform::TComponentClass*>;
using TComponentAction = std::function<void(Platform::TComponent& component)>;

// Adds every component of the walk for which ObjHasPropertyAndNotValue
// holds; nothing when list is nullptr.
void FindComponentsWPropertyOfTypes(Platform::TComponent& form, TMyComponentList* list,
                                    std::u16string_view prop_name, int64_t value);
// Adds, once each, every component of the walk of one of the classes or
// with a published "Images" property that is set.
void LoadAllRelevantComponentsOfForm(Platform::TComponent& form, const TComponentClasses& classes,
                                     std::vector<Platform::TComponent*>& list);
// Calls action for every component of the walk of each class in turn: a
// component of several of the classes gets it once per class. Nothing
// happens when action is empty.
void SetAllOfXTypesComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                      const TComponentClasses& classes);
void SetAllOfThisComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                    const Platform::TComponentClass& classe);
void SetAllOfTheseComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                     const Platform::TComponentClass& class1,
                                     const Platform::TComponentClass& class2);

// An edit for a folder name with a button at its right end, which shows the
// theme's folder-open icon ("IMG_1"). A click on it runs OnButtonClick,
// then asks for a folder (Platform::ChosenFolder, "Select Folder" with the
// OK label "Select") starting at the edit's text; a folder chosen becomes
// the text and OnFolderChosen fires. Registered on the "Samples" page.
class TMyOpenFolderDialog : public Platform::TFolderNameEdit {
 public:
  static constexpr std::u16string_view kClassName = u"TMyOpenFolderDialog";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TMyOpenFolderDialog(Platform::TComponent* AOwner);

  Platform::TRect ButtonRect() const;
  void ButtonClick();
  Platform::TNotifyEvent OnButtonClick;
  Platform::TNotifyEvent OnFolderChosen;

  void Paint(Platform::TCanvas& canvas) override;
  void MouseDown(Platform::TMouseButton button, Platform::TShiftState shift, int32_t X,
                 int32_t Y) override;
};

void Register();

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
