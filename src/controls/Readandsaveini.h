// Saving and restoring the states of a form's components: what the user
// last typed, ticked and chose, one ini file per program (the form file of
// Readandsaveini_inifile.h), one section per named component.
//
// The walk: every component the form owns, in order of ownership, and, for
// a component of no kind below, the components it owns in turn (frames,
// panels holding components of their own). Each component is met once;
// unnamed ones are skipped. The first matching kind decides:
//   list boxes (only with MEMINI_include_Listboxes): items "[vn]" (with
//     ticks as "[cn]" when MEMINI_include_checklistbox_checkeds), "i";
//     virtual list boxes keep "i" alone
//   check groups: "checked<n>" per item; date pickers: "text" in the user's
//   short date form; check boxes: "checked"; spin edits: "value" (a float
//   for float spin edits); radio buttons: "checked"; radio groups: "i"
//   filter combos: the filters as items and "i"; a typed mask that no
//     filter has is added as the last filter
//   colour boxes: "colour", the chosen colour as colour text (none when
//     nothing is chosen)
//   other combos: items and "i" (sorting switched off first)
//   memos (only with MEMINI_include_Memos): the first 50 lines as items
//   file-name edits with several files: the files (at most 50) as items
//     and "text"; other edits: "text", file and folder names in the
//     drive-relative form, a password edit's text as the decimal code of
//     each character followed by ","
// Reading changes a component only from a section that exists, and leaves
// it as it was where a value does not parse.
//
// Drive-relative paths: a path on the file system of the running program
// (the drive "$user_drive" stands for) is stored as "app_drive$" and the
// rest of the path from the "/" after the drive; reading gives the path on
// the program's drive again ("\" after the token read as "/").
//
// The file: ReadIni(form) and SaveIni(form) use the program's name plus
// ".ini" in the folder the settings pointer file names, else beside the
// program when it runs from a USB stick, else $XDG_CONFIG_HOME/vantrell7/.
// SaveIni never erases another form's settings: under an advisory lock (a
// file "<ini>.lock" beside the ini) it reads the file again, replaces only
// the sections of the components it writes, keeps the others in order and
// byte for byte, and puts the new file in place beside-and-rename. Stale
// sections of removed components stay.
//
// Errors: nothing raises. SaveIni does nothing for an empty name or one
// whose folder is "" or "/"; a failure to write is logged and leaves the
// old file whole.
#pragma once

#include <string>

#include "controls/Readandsaveini_inifile.h"
#include "platform/Components.h"

namespace Readandsaveini {

// "app_drive$": the program's drive in stored paths.
inline constexpr std::u16string_view kAppDriveToken = u"app_drive$";

// The folder of ReadIni(form) and SaveIni(form), with a trailing "/";
// empty when none can be found.
std::u16string DefaultIniFolder();
// The running program's file name with ".ini" in place of its extension.
std::u16string ProgramIniName();

// Restores the form's component states; nothing happens when the file
// does not exist.
void ReadIni(Platform::TComponent& form);
void ReadIni(Platform::TComponent& form, bool in_documents);
void ReadIni(Platform::TComponent& form, const std::u16string& file_name);
// A literal name is a name, not a Boolean.
inline void ReadIni(Platform::TComponent& form, const char16_t* file_name) {
  ReadIni(form, std::u16string(file_name));
}

// Stores them; true when the file was written.
bool SaveIni(Platform::TComponent& form);
bool SaveIni(Platform::TComponent& form, bool in_documents);
bool SaveIni(Platform::TComponent& form, const std::u16string& file_name);
inline bool SaveIni(Platform::TComponent& form, const char16_t* file_name) {
  return SaveIni(form, std::u16string(file_name));
}

// The walk on an ini file in memory.
void ReadComponents(Platform::TComponent& form, const TMyIniFile& ini);
void WriteComponents(Platform::TComponent& form, TMyIniFile& ini);

// Paths in and out of the drive-relative form.
std::u16string ToAppDrive(const std::u16string& path);
std::u16string FromAppDrive(const std::u16string& stored);

}  // namespace Readandsaveini
