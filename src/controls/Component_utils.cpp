/*
 * Helpers for the suite's controls. They unpack the word and long values of messages from a
 * calling program, and set or test published properties by name, converting values the way
 * variants do. They walk a form's owned components and the controls nested in them, to collect
 * them or to run an action on them. They provide a folder edit with a browse button drawn at its
 * right edge, and they find USB drives and per-user folders through sysfs, the mount table and the
 * XDG settings. The drive lookups go from a path to its mount, then to the device's sysfs folder,
 * then up that folder looking for a USB subsystem. Get_Ini_Folder reads a pointer file, which sits
 * beside the program when it runs from a USB stick.
 */
#include "controls/Component_utils.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "controls/Image_dimensions.h"
#include "controls/Tool_image_lists.h"
#include "environment/My_types.h"
#include "environment/Mykpsmall.h"
#include "files/Inifileu2.h"
#include "platform/Case_mapping.h"
#include "platform/Colour_names.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"

namespace Component_utils {

// Every sysfs lookup starts from this root, so changing it moves where DeviceFolder looks.
std::string SysfsFolder = "/sys";

namespace {

constexpr int32_t kFolderOpenIcon = 32;  // cm_folder_open in data/icons/icons.tsv

bool ParseNumber(std::u16string_view text, double& value) {
  std::string ascii;
  for (char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  char* end = nullptr;
  const double parsed = std::strtod(ascii.c_str(), &end);
  if (ascii.empty() || end != ascii.c_str() + ascii.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// Drives

// The device folder a "major:minor" resolves to; empty when none.
std::string DeviceFolder(const std::string& major_minor) {
  // The /sys/dev/block/major:minor entry is a link, and realpath follows it to the device's own
  // folder under the device tree.
  char resolved[PATH_MAX];
  const std::string link = SysfsFolder + "/dev/block/" + major_minor;
  if (::realpath(link.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// The last component of where a "subsystem" link points, "usb" for the bus.
bool OnUsbBus(const std::string& folder) {
  char target[PATH_MAX];
  // readlink does not add a terminator, so one byte is kept back and only the n bytes returned are
  // used. When the target has no '/', npos + 1 wraps to 0 and the whole target is compared.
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
  // Unset or relative values count as absent, so the caller falls back to its default.
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return Platform::ExcludeTrailingPathDelimiter(Platform::FromUtf8(value));
}

// XDG_DOCUMENTS_DIR="$HOME/Documents": the value with $HOME expanded and
// its backslash escapes undone; empty when absent or not absolute.
std::u16string XdgDocumentsDir(const std::u16string& home) {
  // Lines are read to the end of the file and found is cleared on each match, so the last
  // XDG_DOCUMENTS_DIR line wins.
  const std::u16string config = UserConfigFolder();
  if (config.empty()) return {};
  std::ifstream in(Platform::ToUtf8(config + u"/user-dirs.dirs"));
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    // Leading blanks are skipped; 18 is the length of "XDG_DOCUMENTS_DIR=".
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
  // substr(5) drops "$HOME": with home "/home/u", "$HOME/Docs" becomes "/home/u/Docs".
  if (folder.starts_with(u"$HOME")) folder = home + folder.substr(5);
  if (folder.empty() || folder.front() != u'/') return {};
  return Platform::ExcludeTrailingPathDelimiter(folder);
}

// FilenameForSettingsFolderInfo and Get_Ini_Folder use this as a folder, appending file names
// straight after it.
std::u16string ProgramFolder() { return Platform::ExtractFilePath(My_types::RunningProgramPath()); }

// Properties

// A value as the property's kind takes it, the way variants convert:
// numbers from their texts, enumerations from their names, texts from
// numbers; nothing when it does not convert.
std::optional<Platform::TPropValue> Converted(Platform::TComponent& obj,
                                              std::u16string_view prop_name,
                                              Platform::TTypeKind kind,
                                              const Platform::TPropValue& value) {
  using Platform::TTypeKind;
  const auto* text = std::get_if<std::u16string>(&value);
  // Only integers are turned into text for a string property; every other value is passed on
  // unchanged.
  if (kind == TTypeKind::tkString) {
    if (const auto* n = std::get_if<int64_t>(&value)) return Platform::IntToStr(*n);
    return value;
  }
  // Values that are not text are passed unchanged for the remaining kinds, and the setter decides.
  if (text == nullptr) return value;
  if (kind == TTypeKind::tkFloat) {
    double d = 0;
    if (!ParseNumber(*text, d)) return std::nullopt;
    return Platform::TPropValue(d);
  }
  // Names match case-blind and give their position in ValueNames. When no name matches, the text
  // can still be read as an integer below.
  if (kind == TTypeKind::tkEnumeration || kind == TTypeKind::tkBoolean) {
    const Platform::TPropList list = obj.Properties();
    if (const Platform::TPropInfo* info = Platform::FindPropInfo(list, prop_name)) {
      for (size_t i = 0; i < info->ValueNames.size(); ++i)
        if (Platform::EqualIgnoringCase(info->ValueNames[i], *text))
          return Platform::TPropValue(static_cast<int64_t>(i));
    }
  }
  int64_t n = 0;
  // Text never becomes an integer for a class property. A colour property tries an integer first,
  // so "255" gives 255 and only non-numeric text reaches TryStringToColor.
  if (kind != TTypeKind::tkClass && Platform::TryStrToInt64(*text, n))
    return Platform::TPropValue(n);
  Platform::TColor colour = 0;
  if (kind == TTypeKind::tkColour && Platform::TryStringToColor(*text, colour))
    return Platform::TPropValue(int64_t{colour});
  return std::nullopt;
}

// Walks

// Tells which of the components it watches were freed.
class TFreeWatch : public Platform::TComponent {
 public:
  TFreeWatch() : Platform::TComponent(nullptr) {}
  void Watch(Platform::TComponent* c) { c->FreeNotification(this); }
  bool Gone(const Platform::TComponent* c) const { return gone_.count(c) != 0; }

 protected:
  void Notification(Platform::TComponent* c, Platform::TOperation operation) override {
    if (operation == Platform::TOperation::opRemove) gone_.insert(c);
    Platform::TComponent::Notification(c, operation);
  }

 private:
  std::unordered_set<const Platform::TComponent*> gone_;
};

void VisitNested(Platform::TComponent& c, std::unordered_set<const Platform::TComponent*>& seen,
                 const std::function<void(Platform::TComponent&)>& visit) {
  // The seen set stops a control from being visited twice when it is both owned and nested, or is
  // reached from two owned parents.
  if (!seen.insert(&c).second) return;
  // Unnamed components are not visited, but their children still are.
  if (!c.Name().empty()) visit(c);
  if (auto* windowed = dynamic_cast<Platform::TWinControl*>(&c)) {
    for (int32_t i = 0; i < windowed->ControlCount(); ++i)
      if (Platform::TControl* child = windowed->Controls(i)) VisitNested(*child, seen, visit);
  }
}

// The components the form owns, each with the controls nested in it;
// the message pump runs before each owned one.
void WalkForm(Platform::TComponent& form, const std::function<void(Platform::TComponent&)>& visit) {
  // The owned components are copied before any visit, so visits that add or free components do not
  // shift the loop.
  std::vector<Platform::TComponent*> owned;
  TFreeWatch watch;
  for (int32_t i = 0; i < form.ComponentCount(); ++i) {
    owned.push_back(form.Components(i));
    watch.Watch(owned.back());
  }
  std::unordered_set<const Platform::TComponent*> seen;
  for (Platform::TComponent* c : owned) {
    // Pumping messages can free owned components, so each one is checked against the watch before
    // it is used.
    Mykpsmall::MyYieldProcess();
    if (!watch.Gone(c)) VisitNested(*c, seen, visit);
  }
}

// True only when an Images property exists and holds a non-null object.
bool HasImages(Platform::TComponent& c) {
  const std::optional<Platform::TPropValue> images = Platform::GetPropValue(c, u"Images");
  if (!images) return false;
  const auto* object = std::get_if<Platform::TObject*>(&*images);
  return object != nullptr && *object != nullptr;
}

}  // namespace

// Messages

void MessageFromCallingProgram(Platform::TMessage& message, My_types_mini::my_message_type& msg) {
  My_types_mini::my_extra_message_type extra{};
  MessageExtraFromCallingProgram(message, extra);
  msg.code_and_tool = extra.code_and_tool;
  const int64_t l = static_cast<int64_t>(message.LParam);
  // In 64 bits, so that the most negative 32-bit value has a magnitude.
  const uint64_t magnitude = l < 0 ? 0 - static_cast<uint64_t>(l) : static_cast<uint64_t>(l);
  msg.window_which_sent_it = static_cast<uint32_t>(magnitude);
}

void MessageExtraFromCallingProgram(Platform::TMessage& message,
                                    My_types_mini::my_extra_message_type& msg) {
  // Bits 16 to 31 of WParam give the tool, and bits 0 to 15 give the code. For example, 0x00030007
  // gives tool 3 and code 7. A tool at or above kToolCount becomes tt_no_tool_at_all.
  const uint64_t w = static_cast<uint64_t>(message.WParam);
  const uint16_t tool = static_cast<uint16_t>(w >> 16);
  msg.code_and_tool.code = static_cast<uint16_t>(w & 0xFFFF);
  msg.code_and_tool.calling_tool = tool < My_types_mini::kToolCount
                                       ? static_cast<My_types_mini::tool_type>(tool)
                                       : My_types_mini::tt_no_tool_at_all;
  msg.code_and_tool.pad = 0;
  // LParam is truncated to 32 bits here and its sign is kept.
  msg.additional = static_cast<int32_t>(message.LParam);
  message.Result = 0;
}

// Published properties

bool TrySetPropValue(Platform::TComponent& obj, std::u16string_view prop_name,
                     const Platform::TPropValue& value) {
  // False when the property is missing, the value does not convert, or SetPropValue refuses it.
  const std::optional<Platform::TTypeKind> kind = Platform::PropKind(obj, prop_name);
  if (!kind) return false;
  const std::optional<Platform::TPropValue> converted = Converted(obj, prop_name, *kind, value);
  return converted && Platform::SetPropValue(obj, prop_name, *converted);
}

bool TrySetPropValue(Platform::TComponent& obj, std::u16string_view prop_name,
                     Platform::TObject* object) {
  // Objects are stored only in class-kind properties; any other property gives false.
  if (Platform::PropKind(obj, prop_name) != Platform::TTypeKind::tkClass) return false;
  return Platform::SetPropValue(obj, prop_name, Platform::TPropValue(object));
}

// True only when the property exists, holds an integer, and that integer differs from value. A
// missing or non-integer property gives false.
bool ObjHasPropertyAndNotValue(Platform::TComponent& obj, std::u16string_view prop_name,
                               int64_t value) {
  const std::optional<Platform::TPropValue> current = Platform::GetPropValue(obj, prop_name);
  if (!current) return false;
  const int64_t* ordinal = std::get_if<int64_t>(&*current);
  return ordinal != nullptr && *ordinal != value;
}

// Lists of components

void TMyComponentList::AddComponent(Platform::TComponent& component,
                                    const Platform::TComponentClass* classe) {
  // Each entry is keyed by the component's name. Its holder points at the component without owning
  // it.
  AddObject(component.Name(),
            std::make_unique<TMyComponentHolder>(TMyComponentRec{classe, &component}));
}

// Gives nullptr for an index out of range, or for an object that is not a TMyComponentHolder.
const TMyComponentRec* TMyComponentList::Rec(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const auto* holder = dynamic_cast<const TMyComponentHolder*>(Objects(index));
  return holder != nullptr ? &holder->Rec() : nullptr;
}

void FindComponentsWPropertyOfTypes(Platform::TComponent& form, TMyComponentList* list,
                                    std::u16string_view prop_name, int64_t value) {
  if (list == nullptr) return;
  // The class is looked up by class name and may be null when it is not registered.
  WalkForm(form, [&](Platform::TComponent& c) {
    if (ObjHasPropertyAndNotValue(c, prop_name, value))
      list->AddComponent(c, Platform::FindComponentClass(c.ClassName()));
  });
}

void LoadAllRelevantComponentsOfForm(Platform::TComponent& form, const TComponentClasses& classes,
                                     std::vector<Platform::TComponent*>& list) {
  WalkForm(form, [&](Platform::TComponent& c) {
    // Components already in list, including any put there by the caller, are skipped. Null classes
    // never match.
    if (std::find(list.begin(), list.end(), &c) != list.end()) return;
    const bool of_class = std::any_of(classes.begin(), classes.end(),
                                      [&](auto* k) { return k != nullptr && k->IsInstance(&c); });
    if (of_class || HasImages(c)) list.push_back(&c);
  });
}

void SetAllOfXTypesComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                      const TComponentClasses& classes) {
  if (!action) return;
  // Each class gets its own walk of the form, so a component that is an instance of two listed
  // classes gets the action twice.
  for (const Platform::TComponentClass* k : classes) {
    if (k == nullptr) continue;
    WalkForm(form, [&](Platform::TComponent& c) {
      if (k->IsInstance(&c)) action(c);
    });
  }
}

void SetAllOfThisComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                    const Platform::TComponentClass& classe) {
  SetAllOfXTypesComponentsToDoThis(form, action, {&classe});
}

void SetAllOfTheseComponentsToDoThis(Platform::TComponent& form, const TComponentAction& action,
                                     const Platform::TComponentClass& class1,
                                     const Platform::TComponentClass& class2) {
  SetAllOfXTypesComponentsToDoThis(form, action, {&class1, &class2});
}

// TMyOpenFolderDialog

TMyOpenFolderDialog::TMyOpenFolderDialog(Platform::TComponent* AOwner)
    : Platform::TFolderNameEdit(AOwner) {}

Platform::TRect TMyOpenFolderDialog::ButtonRect() const {
  // A square of the edit's inner height, 1 pixel inside the right edge. Width 100 and Height 22
  // give side 20 and the rect {79,1,99,21}.
  const int32_t side = std::max(Height() - 2, 0);
  return Platform::TRect{Width() - 1 - side, 1, Width() - 1, 1 + side};
}

void TMyOpenFolderDialog::ButtonClick() {
  // OnButtonClick fires before the dialog even when it is then cancelled. OnFolderChosen fires
  // only after the text changes.
  if (OnButtonClick) OnButtonClick(this);
  const std::optional<std::u16string> folder =
      Platform::ChosenFolder(u"Select Folder", u"Select", Text());
  if (!folder) return;
  SetText(*folder);
  if (OnFolderChosen) OnFolderChosen(this);
}

void TMyOpenFolderDialog::Paint(Platform::TCanvas& canvas) {
  Platform::TFolderNameEdit::Paint(canvas);
  const Platform::TRect button = ButtonRect();
  canvas.SetBrushColor(Platform::StyleColour(Platform::clBtnFace));
  canvas.FillRect(button);
  // "IMG_1": the folder-open icon of the suite's lists, the largest that fits.
  const int32_t dimension =
      Tool_image_lists::IntegerToNearestImageDimension(std::max(button.Height() - 4, 0));
  const Platform::TImageList& icons = Tool_image_lists::ImageLists[dimension];
  const int32_t index = Image_dimensions::ImageListMainNum(kFolderOpenIcon, icons.Height());
  // Nothing is drawn when the icon number falls outside the list. Otherwise the icon is centred in
  // the button.
  if (index < icons.Count())
    icons.Draw(canvas, button.Left + (button.Width() - icons.Width()) / 2,
               button.Top + (button.Height() - icons.Height()) / 2, index, Enabled());
}

void TMyOpenFolderDialog::MouseDown(Platform::TMouseButton button, Platform::TShiftState shift,
                                    int32_t X, int32_t Y) {
  const Platform::TRect r = ButtonRect();
  // Right and bottom edges are exclusive. A left click inside the button goes to ButtonClick
  // instead of the edit.
  if (button == Platform::mbLeft && X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
    ButtonClick();
    return;
  }
  Platform::TFolderNameEdit::MouseDown(button, shift, X, Y);
}

void Register() {
  Platform::RegisterComponents(u"Samples", {&Platform::ClassOf<TMyOpenFolderDialog>()});
}

// Drives

int32_t GetBusType(const std::u16string& path) {
  char resolved[PATH_MAX];
  // Paths that do not resolve give 0.
  if (::realpath(Platform::ToUtf8(path).c_str(), resolved) == nullptr) return 0;
  const std::u16string real = Platform::FromUtf8(resolved);
  // The file system mounted last on the deepest folder above path holds it.
  const Platform::TMountPoint* holder = nullptr;
  const std::vector<Platform::TMountPoint> table = Platform::MountTable();
  for (const Platform::TMountPoint& m : table) {
    // "/" is above every path. A mount point must end at a path boundary, so "/mnt/usb" does not
    // claim "/mnt/usb2/f".
    const bool above =
        m.path == u"/" ||
        (real.starts_with(m.path) && (real.size() == m.path.size() || real[m.path.size()] == u'/'));
    // With >=, a later table entry of the same length replaces an earlier one.
    if (above && (holder == nullptr || m.path.size() >= holder->path.size())) holder = &m;
  }
  if (holder == nullptr || holder->network || holder->pseudo) return 0;
  return BusTypeOfDevice(holder->device);
}

void GetUsbDrives(Platform::TStringList& strings) {
  for (const Platform::TMountPoint& m : Platform::MountTable()) {
    // Pseudo and network mounts are skipped before their devices are looked up. A device mounted
    // twice gives two entries.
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
  // An absolute XDG_CONFIG_HOME wins. Otherwise this is home plus "/.config", or empty when there
  // is no home folder.
  std::u16string config = EnvironmentFolder("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  const std::u16string home = Platform::HomeFolder();
  return home.empty() ? std::u16string() : home + u"/.config";
}

std::u16string GetMyDocumentsFolder() {
  const std::u16string home = Platform::ExcludeTrailingPathDelimiter(Platform::HomeFolder());
  // Throws rather than return empty; Get_Ini_Folder catches this.
  if (home.empty()) throw Platform::Exception("Couldn't find My Documents folder location.");
  std::u16string folder = XdgDocumentsDir(home);
  if (!folder.empty()) return folder;
  // Tried in order: the XDG setting, then ~/Documents when it is a folder or a link to one, then
  // home itself.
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
  // Takes the first absolute entry of XDG_DATA_DIRS. For example, "rel:/usr/share/:/x" gives
  // "/usr/share". Empty and relative entries are skipped.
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
  // When running from a USB stick, the pointer file sits beside the program; otherwise it is in
  // the documents "vantrell7" folder.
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
  // A missing pointer file, or one that is not a regular file, gives an empty folder.
  if (Platform::KindOfPath(pointer) != Platform::TEntryKind::kRegular) return {};
  const Inifileu2::TMyMemIniFile ini(pointer);
  const std::u16string folder = ini.ReadString(u"Settings", u"folder", u"");
  // "self" in any case means the program's own folder. Any other text, including empty, is
  // returned as written.
  if (Platform::EqualIgnoringCase(folder, u"self")) return ProgramFolder();
  return folder;
}

}  // namespace Component_utils
