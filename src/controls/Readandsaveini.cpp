/*
 * Saves and restores the state of a form's named controls in an ini file, one section per control
 * named after it. A single Walker class does both jobs: it visits the components the form owns
 * once each, dispatches on the control's class, and either reads values from an ini or writes them
 * into one. Saving makes the folder, takes a lock file, reads the file on disk, writes the form
 * into a blank in-memory ini, merges that into the copy from disk and writes it back. File paths
 * on the program's own drive are stored under kAppDriveToken. Failures are logged and reported
 * through the result.
 */
#include "controls/Readandsaveini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <unordered_set>

#include "controls/Component_utils.h"
#include "environment/Juliandateroutines.h"
#include "environment/Logging_utilities.h"
#include "environment/My_types.h"
#include "environment/Wingenok.h"
#include "files/File_utils.h"
#include "platform/Case_mapping.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/Exception.h"
#include "platform/Ext_controls.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

namespace Readandsaveini {

using namespace Platform;

namespace {

// The cap passed when writing memo lines, and the number of file names a multi-file edit keeps.
constexpr int32_t kMaxLinesKept = 50;

// Passwords: "97,98," for "ab".

std::u16string PasswordToCodes(std::u16string_view text) {
  // Each UTF-16 unit becomes its decimal code followed by a comma; empty text gives an empty
  // string.
  std::u16string codes;
  for (char16_t c : text) codes += IntToStr(c) + u',';
  return codes;
}

// False when a comma-ended piece is not a number in 0..65535; a last piece
// without its comma is dropped.
bool CodesToPassword(std::u16string_view codes, std::u16string& text) {
  // Example: "97,98,9" gives "ab", because the "9" has no comma after it. Both "97,,98," (an empty
  // piece) and "70000," give false. Limiting a piece to 5 digits keeps the int32 sum from
  // overflowing before the 0xFFFF test.
  std::u16string result;
  for (size_t comma = codes.find(u','); comma != std::u16string_view::npos;
       comma = codes.find(u',')) {
    const std::u16string_view piece = codes.substr(0, comma);
    if (piece.empty() || piece.size() > 5) return false;
    int32_t code = 0;
    for (char16_t c : piece) {
      if (c < u'0' || c > u'9') return false;
      code = code * 10 + (c - u'0');
    }
    if (code > 0xFFFF) return false;
    result += static_cast<char16_t>(code);
    codes.remove_prefix(comma + 1);
  }
  text = std::move(result);
  return true;
}

// Dates in the user's short date form.

std::u16string DateText(TDateTime date) {
  // Only the date is kept; hour and minute are written as 0.
  int32_t year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  return Juliandateroutines::StringFromTYrMmDyHrMn(
      {year, month, day, 0, 0}, Wingenok::UserDefaultFormatSettings.short_date_format);
}

// A day past the month's end, such as 31 April, gives false and leaves the picker unchanged. The
// result counts whole days, so its time of day is midnight.
bool ParseDateText(std::u16string_view text, TDateTime& date) {
  Juliandateroutines::TYrMmDyHrMn rec{};
  if (!Juliandateroutines::TryDatefromUsersString(
          text, Wingenok::UserDefaultFormatSettings.short_date_format, rec) ||
      rec.day > DaysInMonth(rec.year, rec.month))
    return false;
  date = static_cast<TDateTime>(DaysFrom1899(rec.year, rec.month, rec.day));
  return true;
}

// The walk.

class Walker {
 public:
  // Reads from in; with out, writes there instead.
  Walker(const TMyIniFile& in, TMyIniFile* out) : in_(in), out_(out), writing_(out != nullptr) {}

  // The walk descends only into components whose class Handle does not know. The children that a
  // known control owns are not visited. seen_ skips a component met before, and null entries are
  // skipped too.
  void Walk(TComponent& owner) {
    for (int32_t i = 0; i < owner.ComponentCount(); ++i) {
      TComponent* c = owner.Components(i);
      if (c == nullptr || !seen_.insert(c).second) continue;
      if (!Handle(*c)) Walk(*c);
    }
  }

 private:
  // True when c is of a kind the walk knows (whether or not it took part).
  bool Handle(TComponent& c) {
    // The first class that matches wins, so a class must be tried before any of its bases. A named
    // component of a known class that is left out, such as a list box while
    // MEMINI_include_Listboxes is off, is still not walked into.
    const std::u16string& name = c.Name();
    if (auto* list = dynamic_cast<TCustomListBox*>(&c)) {
      if (MEMINI_include_Listboxes && !name.empty()) ListBox(*list, name);
    } else if (auto* group = dynamic_cast<TCheckGroup*>(&c)) {
      if (!name.empty()) CheckGroup(*group, name);
    } else if (auto* picker = dynamic_cast<TDateTimePicker*>(&c)) {
      if (!name.empty()) DatePicker(*picker, name);
    } else if (auto* box = dynamic_cast<TCheckBox*>(&c)) {
      if (!name.empty())
        Checked(
            name, [box] { return box->Checked(); }, [box](bool v) { box->SetChecked(v); });
    } else if (auto* spin = dynamic_cast<TSpinEdit*>(&c)) {
      if (!name.empty()) SpinEdit(*spin, name);
    } else if (auto* radio = dynamic_cast<TRadioButton*>(&c)) {
      if (!name.empty())
        Checked(
            name, [radio] { return radio->Checked(); }, [radio](bool v) { radio->SetChecked(v); });
    } else if (auto* radios = dynamic_cast<TCustomRadioGroup*>(&c)) {
      if (!name.empty()) RadioGroup(*radios, name);
    } else if (auto* filters = dynamic_cast<TFilterCombo*>(&c)) {
      if (!name.empty()) FilterCombo(*filters, name);
    } else if (auto* colours = dynamic_cast<TCustomColorBox*>(&c)) {
      if (!name.empty()) ColourBox(*colours, name);
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
      if (!name.empty()) ComboBox(*combo, name);
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(&c)) {
      if (!name.empty()) Edit(*edit, name);
    } else {
      return false;
    }
    return true;
  }

  // Kinds.

  void ListBox(TCustomListBox& list, const std::u16string& name) {
    auto* checks = dynamic_cast<TCheckListBox*>(&list);
    const bool with_ticks = checks != nullptr && MEMINI_include_checklistbox_checkeds;
    // Virtual list boxes keep no rows of their own, so only their index is saved and restored.
    const bool virtual_rows = list.Style() == lbVirtual || list.Style() == lbVirtualOwnerDraw;
    if (writing_) {
      if (!virtual_rows) {
        TStringList items;
        items.SetCapacity(list.Items().Count());
        for (int32_t i = 0; i < list.Items().Count(); ++i)
          items.AddObjectAsInteger(list.Items().Strings(i), with_ticks && checks->Checked(i));
        out_->WriteMultiString(name, items);
      }
      out_->WriteInteger(name, u"i", list.ItemIndex());
      return;
    }
    // A missing section leaves the list as it was.
    if (!in_.SectionExists(name)) return;
    if (!virtual_rows) {
      TStringList items;
      in_.ReadMultiString(name, items);
      list.Items().Clear();
      list.Items().AddStrings(items);
      if (checks != nullptr) {
        // Every tick is cleared first, so with ticks turned off the rows read back unticked.
        checks->ClearChecks();
        for (int32_t i = 0; with_ticks && i < items.Count(); ++i)
          checks->SetChecked(i, items.ObjectAsInteger(i) != 0);
      }
      list.Invalidate();
    }
    // The index is checked against the count after the rows are loaded.
    SelectIndex(name, list.Count(), [&list](int32_t i) { list.SetItemIndex(i); });
  }

  void CheckGroup(TCheckGroup& group, const std::u16string& name) {
    for (int32_t n = 0; n < group.Items().Count(); ++n) {
      // Keys are "checked0", "checked1" and so on. When reading, the current state is the default,
      // so a missing key changes nothing.
      const std::u16string key = u"checked" + IntToStr(n);
      if (writing_) {
        out_->WriteBool(name, key, group.Checked(n));
      } else {
        group.SetChecked(n, in_.ReadBool(name, key, group.Checked(n)));
      }
    }
  }

  void DatePicker(TDateTimePicker& picker, const std::u16string& name) {
    if (writing_) {
      out_->WriteString(name, u"text", DateText(picker.Date()));
      return;
    }
    TDateTime date = 0;
    if (ParseDateText(in_.ReadString(name, u"text", u""), date)) picker.SetDate(date);
  }

  template <class Get, class Set>
  void Checked(const std::u16string& name, Get get, Set set) {
    if (writing_) {
      // The control's current value is the default, so a missing key leaves it unchanged.
      out_->WriteBool(name, u"checked", get());
    } else {
      set(in_.ReadBool(name, u"checked", get()));
    }
  }

  void SpinEdit(TSpinEdit& spin, const std::u16string& name) {
    // Float and integer spin edits share the key "value"; the current type decides how it is read.
    const bool real = spin.SpinType() == stFloat;
    if (writing_) {
      real ? out_->WriteFloat(name, u"value", spin.FloatValue())
           : out_->WriteInteger(name, u"value", spin.Value());
    } else if (real) {
      spin.SetFloatValue(in_.ReadFloat(name, u"value", spin.FloatValue()));
    } else {
      spin.SetValue(in_.ReadInteger(name, u"value", spin.Value()));
    }
  }

  void RadioGroup(TCustomRadioGroup& group, const std::u16string& name) {
    if (writing_) {
      out_->WriteInteger(name, u"i", group.ItemIndex());
    } else {
      SelectIndex(name, group.Items().Count(), [&group](int32_t i) { group.SetItemIndex(i); });
    }
  }

  void FilterCombo(TFilterCombo& combo, const std::u16string& name) {
    // Sorting is turned off so that the stored order, and the index stored with it, match what is
    // restored.
    combo.Items().SetSorted(false);
    if (writing_) {
      KeepTypedFilter(combo);
      out_->WriteMultiString(name, combo.Items());
      out_->WriteInteger(name, u"i", combo.ItemIndex());
      return;
    }
    if (in_.SectionExists(name)) {
      ReadItems(name, combo.Items());
      SelectIndex(name, combo.Count(), [&combo](int32_t i) { combo.SetItemIndex(i); });
    }
    if (combo.Count() < 2 && combo.Filter().size() > 20) combo.BuildList();
    combo.Invalidate();
  }

  // A typed mask becomes the chosen filter: one whose mask it is, else a
  // new last filter.
  static void KeepTypedFilter(TFilterCombo& combo) {
    // Example: typed text "*.txt" that is not itself an item selects the first item whose mask
    // equals it, ignoring case. If there is none, it is added as a new last item and selected.
    // Text without a dot is left alone.
    const std::u16string typed = combo.EditText();
    if (typed.empty() || typed.find(u'.') == std::u16string::npos ||
        combo.Items().IndexOf(typed) >= 0)
      return;
    for (int32_t i = 0; i < combo.Count(); ++i) {
      if (EqualIgnoringCase(File_utils::FileFilterWithinFilterText(combo.Items().Strings(i)),
                            typed)) {
        combo.SetItemIndex(i);
        return;
      }
    }
    combo.Items().Add(typed);
    combo.SetItemIndex(combo.Count() - 1);
  }

  void ColourBox(TCustomColorBox& box, const std::u16string& name) {
    if (writing_) {
      // Nothing chosen is not black.
      if (box.ItemIndex() >= 0) out_->WriteColor(name, u"colour", box.Selected());
    } else if (in_.ValueExists(name, u"colour")) {
      // Reading only when the key exists keeps the current colour when nothing was saved.
      box.SetSelected(in_.ReadColor(name, u"colour", box.Selected()));
    }
  }

  void ComboBox(TCustomComboBox& combo, const std::u16string& name) {
    combo.Items().SetSorted(false);
    if (writing_) {
      out_->WriteMultiString(name, combo.Items());
      out_->WriteInteger(name, u"i", combo.ItemIndex());
      return;
    }
    if (!in_.SectionExists(name)) return;
    ReadItems(name, combo.Items());
    SelectIndex(name, combo.Count(), [&combo](int32_t i) { combo.SetItemIndex(i); });
    combo.Invalidate();
  }

  void Edit(TCustomEdit& edit, const std::u16string& name) {
    // The order matters. Memos come first, then file edits that take several names, then any edit
    // with a password character, then single file and folder edits, and plain edits last.
    if (auto* memo = dynamic_cast<TCustomMemo*>(&edit)) {
      if (MEMINI_include_Memos) Memo(*memo, name);
    } else if (auto* files = dynamic_cast<TFileNameEdit*>(&edit); files && files->Multiple()) {
      MultiFileEdit(*files, name);
    } else if (edit.PasswordChar() != 0) {
      if (writing_) {
        out_->WriteString(name, u"text", PasswordToCodes(edit.Text()));
      } else if (std::u16string text; CodesToPassword(in_.ReadString(name, u"text", u"x"), text)) {
        edit.SetText(std::move(text));
      }
    } else if (dynamic_cast<TFileNameEdit*>(&edit) || dynamic_cast<TFolderNameEdit*>(&edit)) {
      PathEdit(edit, name);
    } else if (writing_) {
      out_->WriteString(name, u"text", edit.Text());
    } else if (in_.ValueExists(name, u"text")) {
      // An edit with no stored text keeps its current text.
      edit.SetText(in_.ReadString(name, u"text", u""));
    }
  }

  void Memo(TCustomMemo& memo, const std::u16string& name) {
    if (writing_) {
      out_->WriteMultiString(name, memo.Lines(), kMaxLinesKept);
    } else if (in_.SectionExists(name)) {
      ReadItems(name, memo.Lines());
      memo.Invalidate();
    }
  }

  void MultiFileEdit(TFileNameEdit& edit, const std::u16string& name) {
    if (writing_) {
      TStringList files;
      // Only the first kMaxLinesKept names are kept, each in app-drive form.
      for (int32_t i = 0; i < edit.Files().Count() && i < kMaxLinesKept; ++i)
        files.Add(ToAppDrive(edit.Files().Strings(i)));
      out_->WriteMultiString(name, files);
      out_->WriteString(name, u"text", ToAppDrive(edit.Text()));
      return;
    }
    if (!in_.SectionExists(name)) return;
    TStringList files;
    in_.ReadMultiString(name, files);
    edit.Files().Clear();
    for (int32_t i = 0; i < files.Count(); ++i) edit.Files().Add(FromAppDrive(files.Strings(i)));
    // The text is restored on its own, and only when it was saved.
    if (in_.ValueExists(name, u"text"))
      edit.SetText(FromAppDrive(in_.ReadString(name, u"text", u"")));
  }

  // A file name that is gone gives its folder when that is still there; a
  // folder name that is gone gives nothing.
  void PathEdit(TCustomEdit& edit, const std::u16string& name) {
    if (writing_) {
      out_->WriteString(name, u"text", ToAppDrive(edit.Text()));
      return;
    }
    if (!in_.ValueExists(name, u"text")) return;
    std::u16string path = FromAppDrive(in_.ReadString(name, u"text", u""));
    // Example: a file edit whose stored file has gone, but whose folder is still there, shows that
    // folder. A folder edit whose stored folder has gone is emptied. An existing regular file or
    // folder is shown unchanged.
    const TEntryKind kind = KindOfPath(path);
    const bool is_folder = kind == TEntryKind::kFolder || kind == TEntryKind::kSymlinkedFolder;
    if (dynamic_cast<TFileNameEdit*>(&edit) != nullptr) {
      if (kind != TEntryKind::kRegular && !is_folder) {
        const std::u16string folder = ExtractFilePath(path);
        const TEntryKind up = folder.empty() ? TEntryKind::kOther : KindOfPath(folder);
        if (up == TEntryKind::kFolder || up == TEntryKind::kSymlinkedFolder) path = folder;
      }
    } else if (kind != TEntryKind::kRegular && !is_folder) {
      path.clear();
    }
    edit.SetText(std::move(path));
  }

  // Helpers.

  void ReadItems(const std::u16string& name, TStringList& target) {
    TStringList items;
    in_.ReadMultiString(name, items);
    target.Clear();
    target.AddStrings(items);
  }

  // "i" selects when it is an index of the items.
  template <class Select>
  void SelectIndex(const std::u16string& name, int32_t count, Select select) {
    // -1 stands for a missing key; any index outside 0 to count - 1 leaves the current selection.
    const int32_t i = in_.ReadInteger(name, u"i", -1);
    if (i >= 0 && i < count) select(i);
  }

  // in_ is read when reading; out_ is written when writing, and is null otherwise.
  const TMyIniFile& in_;
  TMyIniFile* const out_;
  const bool writing_;
  // Components already visited, so each is handled once in a walk.
  std::unordered_set<const TComponent*> seen_;
};

// The lock file beside the ini: held while the file is read again and
// replaced, so two programs saving at once both keep their sections.
class IniLock {
 public:
  explicit IniLock(const std::u16string& ini) {
    // The lock sits in its own file beside the ini, so replacing the ini does not touch it. flock
    // with LOCK_EX waits until any other holder lets go. If it fails, the descriptor is closed and
    // Held() reports false.
    fd_ = ::open((ToUtf8(ini) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~IniLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  IniLock(const IniLock&) = delete;
  IniLock& operator=(const IniLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

void LogFailure(const std::u16string& file_name, std::u16string_view why) {
  Logging_utilities::AddToLogFile(
      u"settings not saved in " + file_name + u": " + std::u16string(why), true);
}

bool CreateFolderChain(const std::u16string& folder) {
  std::string path;
  const std::string target = ToUtf8(folder);
  // Makes each prefix ending before a "/", then the whole path. Example: "/a/b" makes "/a" and
  // then "/a/b". Starting at 1 skips the root, and parts that already exist (EEXIST) are passed
  // over.
  for (size_t at = 1; at <= target.size(); ++at) {
    if (at < target.size() && target[at] != '/') continue;
    path = target.substr(0, at);
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // A name that already exists as a regular file also returns EEXIST, so this check decides
  // whether the result really is a folder.
  const TEntryKind kind = KindOfPath(folder);
  return kind == TEntryKind::kFolder || kind == TEntryKind::kSymlinkedFolder;
}

bool SaveLocked(TComponent& form, const std::u16string& file_name) {
  const std::u16string folder = ExcludeTrailingPathDelimiter(ExtractFilePath(file_name));
  if (!CreateFolderChain(folder)) {
    LogFailure(file_name, u"the folder cannot be made");
    return false;
  }
  // The lock is taken before the file is read, so no other program can write between this read and
  // this write.
  IniLock lock(file_name);
  if (!lock.Held()) {
    LogFailure(file_name, u"the file cannot be locked");
    return false;
  }
  TMyIniFile disk(file_name);
  if (disk.ReadFailed()) {
    LogFailure(file_name, u"the file cannot be read");
    return false;
  }
  // The form's sections are built in a blank in-memory ini and then merged into the copy read
  // under the lock.
  TMyIniFile mine(u"");
  WriteComponents(form, mine);
  disk.ReplaceSectionsFrom(mine);
  if (!disk.UpdateFile()) {
    LogFailure(file_name, u"the file cannot be written");
    return false;
  }
  return true;
}

std::u16string DocumentsIniName() {
  try {
    // With no home folder, GetMyDocumentsVantrellFolder raises. The empty name then makes ReadIni
    // do nothing and SaveIni return false.
    return Component_utils::GetMyDocumentsVantrellFolder() + u"/" + ProgramIniName();
  } catch (const Exception&) {
    return {};
  }
}

}  // namespace

// Paths

std::u16string ToAppDrive(const std::u16string& path) {
  // Relative paths, and paths on any other drive, are returned unchanged; the drive comparison
  // ignores case. If DriveOfPath gives D for both the path and the program folder, D +
  // "/data/a.txt" is stored as kAppDriveToken + "/data/a.txt".
  if (path.empty() || path.front() != u'/') return path;
  const std::u16string program_drive = File_utils::DriveOfPath(File_utils::ProgramFolder());
  if (!EqualIgnoringCase(File_utils::DriveOfPath(path), program_drive)) return path;
  return std::u16string(kAppDriveToken) + path.substr(program_drive.size());
}

std::u16string FromAppDrive(const std::u16string& stored) {
  // Backslashes become "/" and a leading "/" is added when missing. Example: kAppDriveToken +
  // "data\a.txt" gives the program's drive + "/data/a.txt".
  if (!std::u16string_view(stored).starts_with(kAppDriveToken)) return stored;
  std::u16string rest = stored.substr(kAppDriveToken.size());
  std::replace(rest.begin(), rest.end(), u'\\', u'/');
  if (rest.empty() || rest.front() != u'/') rest.insert(rest.begin(), u'/');
  return File_utils::DriveOfPath(File_utils::ProgramFolder()) + rest;
}

// Files

std::u16string ProgramIniName() {
  // Example: a program at "/opt/x/tool" gives "tool.ini"; with no program path the name is
  // "vantrell7.ini".
  const std::u16string name = ExtractFileName(My_types::RunningProgramPath());
  return name.empty() ? u"vantrell7.ini" : ChangeFileExt(name, u".ini");
}

std::u16string DefaultIniFolder() {
  // The order of precedence: first the folder named in the pointer file, then the program's folder
  // on a USB stick, then the user's config folder plus "/vantrell7/". The result is empty when
  // none of these applies.
  const std::u16string pointed = Component_utils::Get_Ini_Folder();
  if (!pointed.empty()) return IncludeTrailingPathDelimiter(pointed);
  if (Component_utils::RunningFromUSBStick())
    return ExtractFilePath(My_types::RunningProgramPath());
  const std::u16string config = Component_utils::UserConfigFolder();
  return config.empty() ? std::u16string() : config + u"/vantrell7/";
}

// The same walker serves both directions; a null out_ makes it read.
void ReadComponents(TComponent& form, const TMyIniFile& ini) { Walker(ini, nullptr).Walk(form); }

void WriteComponents(TComponent& form, TMyIniFile& ini) { Walker(ini, &ini).Walk(form); }

void ReadIni(TComponent& form, const std::u16string& file_name) {
  try {
    // Only an existing regular file is read, so a missing file leaves the form as it is.
    if (file_name.empty() || KindOfPath(file_name) != TEntryKind::kRegular) return;
    const TMyIniFile ini(file_name);
    ReadComponents(form, ini);
  } catch (const std::exception& e) {
    Logging_utilities::AddToLogFile(
        u"settings not read from " + file_name + u": " + FromUtf8(e.what()), true);
  }
}

void ReadIni(TComponent& form) {
  const std::u16string folder = DefaultIniFolder();
  if (!folder.empty()) ReadIni(form, folder + ProgramIniName());
}

void ReadIni(TComponent& form, bool in_documents) {
  if (!in_documents) return ReadIni(form);
  ReadIni(form, DocumentsIniName());
}

bool SaveIni(TComponent& form, const std::u16string& file_name) {
  const std::u16string folder = ExtractFilePath(file_name);
  // Refuses a name with no file part, a name with no folder, or a file directly in the root
  // folder.
  if (ExtractFileName(file_name).empty() || folder.empty() || folder == u"/") return false;
  try {
    return SaveLocked(form, file_name);
  } catch (const std::exception& e) {
    LogFailure(file_name, FromUtf8(e.what()));
    return false;
  }
}

bool SaveIni(TComponent& form) {
  const std::u16string folder = DefaultIniFolder();
  // An empty default folder gives false without trying to save.
  return !folder.empty() && SaveIni(form, folder + ProgramIniName());
}

bool SaveIni(TComponent& form, bool in_documents) {
  if (!in_documents) return SaveIni(form);
  return SaveIni(form, DocumentsIniName());
}

}  // namespace Readandsaveini
