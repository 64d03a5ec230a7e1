/*
 * Implements the operating-system and locale services on top of the Platform layer,
 * std::filesystem and ICU. Case mapping, code pages and measurements are read through Platform
 * calls for a given LCID. UserDefaultFormatSettings is filled during static initialisation and
 * filled again by SetUserDefaultLocale, and the date texts are formatted with it. Each
 * confirmation takes its caption and text from the message catalogue and asks through
 * Platform::AskQuestion. The file-scope batch counter is the only state that ForcedToBeNewFile
 * carries from one call to the next; it is read and reset through the Get/Set pair.
 */
#include "environment/Wingenok.h"

#include <sys/stat.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "environment/My_types.h"
#include "environment/Mykpsmall.h"
#include "messages/Generalruntime1const.h"
#include "platform/Case_mapping.h"
#include "platform/Code_pages.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/File_attributes.h"
#include "platform/File_system.h"
#include "platform/Format_pictures.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_storage.h"

namespace Wingenok {

using Message_catalogue::LoadResString;

// Evaluated during static initialisation, from the user's default locale name at that moment.
Platform::TFormatSettings UserDefaultFormatSettings =
    Platform::FormatSettingsForLocale(Platform::UserDefaultLocaleName());
Platform::TRect Work_Area{0, 0, 1024, 768};
uint32_t DriveBits = 0;

namespace {

namespace fs = std::filesystem;

// Shared by GetBatchFileStartNumber, SetBatchFileStartNumberTo and ForcedToBeNewFile, which raises
// it before each name it tries; after a reset to 0, the first suffix is therefore 001.
int32_t batch_file_counter = 0;

// std::filesystem is given UTF-8 bytes, so every UTF-16 name passes through here.
fs::path PathOf(const std::u16string& name) { return fs::path(Platform::ToUtf8(name)); }

// The length comes from the terminator, and the case change is written back into the same buffer.
void ToLowerZeroTerminated(char16_t* s, Platform::CaseRules rules) {
  if (s != nullptr) Platform::ToLowerInPlace(s, Platform::StrLen16(s), rules);
}

void ToUpperZeroTerminated(char16_t* s, Platform::CaseRules rules) {
  if (s != nullptr) Platform::ToUpperInPlace(s, Platform::StrLen16(s), rules);
}

// True only for Yes; any other answer counts as No.
bool AskedYes(const std::u16string& question) {
  return Platform::AskQuestion(question, LoadResString(Generalruntime1const::VTConfirmation),
                               Platform::TQuestionButtons::YesNo) == Platform::TQuestionAnswer::Yes;
}

// The free space for a path, read at its nearest existing folder; false when
// it cannot be read.
bool FreeSpaceFor(const std::u16string& path, uintmax_t& free) {
  std::error_code error;
  fs::path where = fs::absolute(PathOf(path), error);
  if (error) return false;
  while (!fs::exists(where, error) && where.has_relative_path()) where = where.parent_path();
  const fs::space_info space = fs::space(where, error);
  if (error) return false;
  // The larger of the two values is taken, so space reserved for other users still counts as free.
  free = std::max(space.free, space.available);
  return true;
}

void AddSubFolders(const std::u16string& folder, Platform::TStringList& list) {
  for (const Platform::TFolderEntry& entry : Platform::ListFolder(folder)) {
    // Yields for every entry, so a deep tree does not stall the host.
    Mykpsmall::MyYieldProcess();
    // Only folders whose names are flagged as UTF-8 are taken.
    if (entry.kind != Platform::TEntryKind::kFolder || !entry.name_is_utf8) continue;
    // A leading '.' excludes "." and ".." as well as hidden folders, so the recursion cannot loop
    // on them.
    if (entry.name.empty() || entry.name[0] == u'.') continue;
    const std::u16string path = Platform::IncludeTrailingPathDelimiter(folder) + entry.name;
    // Each parent is added before its subfolders, so the list comes out depth first.
    list.Add(path);
    AddSubFolders(path, list);
  }
}

// Seconds in the time-of-day part of t, rounded.
int32_t SecondsOfDay(Platform::TDateTime t) {
  // For a negative t the fraction is negative, and so are the seconds; 0.25 gives a quarter of
  // kSecondsPerDay.
  const double fraction = t - std::trunc(t);
  return static_cast<int32_t>(std::lround(fraction * Platform::kSecondsPerDay));
}

}  // namespace

int32_t GetBatchFileStartNumber() { return batch_file_counter; }
// Negative values are stored as 0.
void SetBatchFileStartNumberTo(int32_t n) { batch_file_counter = std::max(n, 0); }

bool SetUserDefaultLocale(uint32_t lcid) {
  // When the LCID is refused, the settings are left as they were.
  if (!Platform::SetUserDefaultLCID(lcid)) return false;
  UserDefaultFormatSettings = Platform::FormatSettingsForLocale(Platform::UserDefaultLocaleName());
  return true;
}

uint32_t CodePageFromLocale(uint32_t lcid) {
  const uint32_t code_page = Platform::AnsiCodePageOfLcid(lcid);
  // AnsiCodePageOfLcid gives 0 when a locale has no ANSI code page; the process default is used
  // instead.
  return code_page != 0 ? code_page : Platform::DefaultAnsiCodePage();
}

uint32_t LCIDToCodePage(uint32_t lcid) { return CodePageFromLocale(lcid); }

bool UserDefaultMeasurements(uint32_t lcid) {
  const std::string locale = Platform::LocaleNameOfLcid(lcid);
  // An LCID without a locale name counts as metric.
  return locale.empty() || Platform::LocaleUsesMetric(locale);
}

std::u16string Lowercase(uint32_t lcid, std::u16string_view s) {
  return Platform::ToLower(s, Platform::CaseRulesForLcid(lcid));
}
std::u16string Uppercase(uint32_t lcid, std::u16string_view s) {
  return Platform::ToUpper(s, Platform::CaseRulesForLcid(lcid));
}
std::u16string Lowercase(std::u16string_view s) { return Platform::ToLower(s); }
std::u16string Uppercase(std::u16string_view s) { return Platform::ToUpper(s); }
void LowercaseIt(uint32_t lcid, char16_t* s) {
  ToLowerZeroTerminated(s, Platform::CaseRulesForLcid(lcid));
}
void UppercaseIt(uint32_t lcid, char16_t* s) {
  ToUpperZeroTerminated(s, Platform::CaseRulesForLcid(lcid));
}

// ICU's general category Nd, so Arabic-Indic and other decimal digits count too.
bool IsADigitChar(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
bool IsOrdinaryNumberChar(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string NormalisedPath(const std::u16string& path) {
  // Roots such as "/" or "C:/" are three units or fewer and are returned as they are.
  if (path.size() <= 3) return path;
  std::error_code error;
  fs::path full = fs::absolute(PathOf(path), error);
  // When no absolute path can be made, the path as given is normalised instead.
  if (error) full = PathOf(path);
  std::u16string result = Platform::FromUtf8(full.lexically_normal().string());
  while (result.size() > 1 && result.back() == u'/') result.pop_back();
  return result;
}

void NormalisedPathW(const std::u16string& path, Basic_types::maxpathwidechar& buffer) {
  Wdef::SetFixedText(buffer, NormalisedPath(path));
}

bool sIsADirectory(const std::u16string& path) {
  const int32_t attributes = Platform::FileGetAttr(path);
  // -1 means the attributes could not be read.
  return attributes != -1 && (attributes & Platform::faDirectory) != 0;
}

// The cast through unsigned char keeps letters above 127 from widening to negative values.
bool ValidDrive(char letter) { return ValidDriveW(static_cast<unsigned char>(letter)); }

bool ValidDriveW(char16_t /*letter*/) {
  DriveBits = 0;
  return false;
}

bool Fixed_Drive(const std::u16string& root) {
  return Platform::FileSystemKindOf(root) == Platform::TFileSystemKind::kLocal;
}

bool FileNameHasWildCards(std::u16string_view name) {
  return name.find_first_of(u"*?") != std::u16string_view::npos;
}

std::u16string GetLastErrorString() {
  // errno is read at the moment of the call, so this must run before any other call can change it.
  std::u16string text = Platform::FromUtf8(std::strerror(errno));
  if (text.size() > 255) text.resize(255);
  return text;
}

std::unique_ptr<Platform::TStringList> ListOfSubFolders(const std::u16string& root,
                                                        bool recursive) {
  auto list = std::make_unique<Platform::TStringList>();
  // root is stored as given, trailing separator included, while the subfolders are built from root
  // without it: "/texts/" is followed by "/texts/a".
  list->Add(root);
  if (recursive) {
    AddSubFolders(Platform::ExcludeTrailingPathDelimiter(root), *list);
  }
  return list;
}

bool ProceedIfLittleDiskSpace(const std::u16string& path, int64_t min_bytes) {
  uintmax_t free = 0;
  // No question is asked when the path is empty or its free space cannot be read; the work goes
  // on.
  if (path.empty() || !FreeSpaceFor(path, free)) return true;
  if (min_bytes <= 0 || free >= static_cast<uintmax_t>(min_bytes)) return true;
  // Integer division by 1048576 shows whole MiB, truncated: 3.5 MiB free shows as 3.
  const std::u16string question = Platform::Format(
      LoadResString(Generalruntime1const::VTOnlyMbSpaceOnDriveDProceed), {free / 1048576, path});
  return Platform::AskQuestion(question, LoadResString(Generalruntime1const::VTConfirmation),
                               Platform::TQuestionButtons::OkCancel) ==
         Platform::TQuestionAnswer::Ok;
}

bool OKToOverwrite(const std::u16string& name) {
  std::error_code error;
  // When the existence check itself fails, the name counts as absent and no question is asked.
  if (!fs::exists(PathOf(name), error)) return true;
  return AskedYes(Platform::Format(LoadResString(Generalruntime1const::VTOverwriteXQ), {name}));
}

bool OKToOverwriteWithBackup(const std::u16string& name) {
  std::error_code error;
  if (!fs::exists(PathOf(name), error)) return true;
  if (!AskedYes(
          Platform::Format(LoadResString(Generalruntime1const::VTOverwriteXWithBackupQ), {name}))) {
    return false;
  }
  const std::u16string backup = Platform::ChangeFileExt(name, u".bak");
  // No copy is made when the backup would be the file itself, whether by the same name or as
  // another path to the same file.
  if (backup == name || fs::equivalent(PathOf(name), PathOf(backup), error)) return true;
  // overwrite_existing lets the newest backup replace an older .bak.
  fs::copy_file(PathOf(name), PathOf(backup), fs::copy_options::overwrite_existing, error);
  // The copy happens before the caller overwrites, so a failed copy throws and the original stays
  // untouched.
  if (error) throw Platform::EInOutError(error.value(), backup);
  return true;
}

bool ForcedToBeNewFile(std::u16string& name) {
  // A bare "." gives the name an extension, so the suffix has a place to go.
  if (Platform::ExtractFileExt(name).empty()) name += u'.';
  const std::u16string extension = Platform::ExtractFileExt(name);
  // "out.txt" with the counter at 0 is tried next as "out_001.txt".
  while (Platform::PathExists(name)) {
    Mykpsmall::MyYieldProcess();
    // The counter is shared and never reset here, so numbers carry on from the last call.
    ++batch_file_counter;
    std::u16string counter = Platform::IntToStr(batch_file_counter);
    // Pads with zeros to three digits; 1000 and above keep all their digits.
    if (counter.size() < 3) counter.insert(0, 3 - counter.size(), u'0');
    name = Platform::ChangeFileExt(name, u"_" + counter + extension);
  }
  return true;
}

std::u16string DoubleAnyAmpersands(std::u16string_view s) {
  std::u16string result;
  result.reserve(s.size() + 4);
  for (size_t i = 0; i < s.size(); ++i) {
    result.push_back(s[i]);
    if (s[i] != u'&') continue;
    const bool last = i + 1 == s.size();
    // "A&B" becomes "A&&B"; "A&&" stays the same, because its first '&' is followed by '&' and its
    // final one comes after '&'.
    const bool paired = last ? i > 0 && s[i - 1] == u'&' : s[i + 1] == u'&';
    if (!paired) result.push_back(u'&');
  }
  return result;
}

std::u16string BooleanToStr(bool b) {
  return b ? LoadResString(Generalruntime1const::VTTrue)
           : LoadResString(Generalruntime1const::VTFalse);
}

bool StrToBoolean(std::u16string_view s) {
  // Any text other than the catalogue's word for true, the empty string included, gives false.
  return Platform::EqualIgnoringCase(s, LoadResString(Generalruntime1const::VTTrue));
}

std::u16string RealToDecStr(double x, const Platform::FormatSettings& settings) {
  if (!std::isfinite(x)) return u"*";
  return Platform::FormatFloat(u"####,.00", x, settings);
}

std::u16string IntToDecStr(int64_t i, const Platform::FormatSettings& settings) {
  return Platform::Format(u"%.0n", {i}, settings);
}

std::u16string Rightstr(std::u16string_view s, int32_t n) {
  if (n <= 0) return {};
  // n beyond the length gives the whole of s.
  const size_t count = std::min(static_cast<size_t>(n), s.size());
  return std::u16string(s.substr(s.size() - count));
}

std::u16string AttributesToStr(int32_t attr) {
  struct Letter {
    int32_t bit;
    char16_t letter;
  } constexpr kLetters[] = {{Platform::faReadOnly, u'r'},
                            {Platform::faArchive, u'a'},
                            {Platform::faSysFile, u's'},
                            {Platform::faHidden, u'h'},
                            {Platform::faDirectory, u'd'}};
  std::u16string result;
  for (const Letter& l : kLetters) {
    if ((attr & l.bit) != 0) result.push_back(l.letter);
  }
  return result;
}

float Int64ToSingle(int64_t i) { return static_cast<float>(i); }

const char16_t* StrLScanW(const char16_t* p, char16_t c, int32_t count) {
  if (p == nullptr) return nullptr;
  // Exactly count units are read, with no stop at a terminator; a count of 0 or less gives
  // nullptr.
  for (int32_t i = 0; i < count; ++i) {
    if (p[i] == c) return p + i;
  }
  return nullptr;
}

void StrSwapByteOrder(char16_t* p) {
  if (p == nullptr) return;
  // The terminator is tested before any swap, so the zero unit itself stays as it is; 0x0041
  // becomes 0x4100.
  for (; *p != 0; ++p) *p = static_cast<char16_t>((*p >> 8) | (*p << 8));
}

Platform::TDateTime Compilation_DateTime() {
  struct stat info;
  const std::string program = Platform::ToUtf8(My_types::RunningProgramPath());
  // The time is the running program file's modification time, nanoseconds included; 0 when the
  // path is empty or stat fails.
  if (program.empty() || ::stat(program.c_str(), &info) != 0) return 0;
  return Platform::DateTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

std::u16string Compilation_Date() {
  return Platform::FormatDateTime(UserDefaultFormatSettings.short_date_format,
                                  Compilation_DateTime(), UserDefaultFormatSettings);
}

std::u16string Compilation_Year() {
  int32_t year, month, day;
  Platform::DecodeDate(Compilation_DateTime(), year, month, day);
  return Platform::IntToStr(year);
}

// The fractional time of day is dropped.
int32_t TodayAsLongint() { return static_cast<int32_t>(Platform::Date()); }

int32_t TodaysTimeInSeconds(Platform::TDateTime t) { return SecondsOfDay(t); }

// Whole days are dropped from the difference, and a t later than now gives negative seconds.
int32_t SecondsElapsedSince(Platform::TDateTime t) { return SecondsOfDay(Platform::Now() - t); }

void TLanguageStringlist::SaveToStream(Platform::TStream& stream) {
  // The encoding is set before every save and stays on the list afterwards.
  SetEncoding(Platform::TTextEncoding::kUtf16LE);
  Platform::TStringList::SaveToStream(stream);
}

}  // namespace Wingenok
