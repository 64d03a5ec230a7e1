// Small services every program needs from the operating system and the
// user's locale: case mapping, drives and folders, file attributes,
// confirmations before overwriting or filling a disk, unique names for batch
// output, dates and times of day, and a few constants.
//
// On Linux there are no drive letters: drive checks answer false and
// DriveBits stays 0; folders and files are answered from the file system.
// Questions go through Platform::AskQuestion, whose default is the safe
// answer. Process-wide values are set when the library loads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Basic_types.h"
#include "platform/Date_time.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Locale.h"
#include "platform/String_lists.h"

namespace Wingenok {

// Constants.
inline constexpr char16_t CRLF[] = u"\r\n";
using TThreeBytes = std::array<uint8_t, 3>;
inline constexpr TThreeBytes UTF8_signature = {0xEF, 0xBB, 0xBF};
inline constexpr char16_t HexCharactersStr[] = u"0123456789ABCDEFabcdef";
inline constexpr char16_t HexSignalStr[] = u"Xx$Hh";  // may mark a hexadecimal number
inline constexpr float inch_to_mm100 = 2540.0f;
inline constexpr float inch_to_mm = 25.4f;
inline constexpr float inch_to_cm = 2.54f;
inline constexpr float mm_to_inch = 0.03937008f;
using drive_limits = uint8_t;  // drive index, 0 (A) to 25 (Z)
inline constexpr drive_limits kFirstDrive = 0;
inline constexpr drive_limits kLastDrive = 25;
enum TPrint_measurement_units : uint8_t { pmu_inches, pmu_centimetres, pmu_print_dots };

// Process-wide values.
// The number and date settings of the user's default locale, taken when the
// library loads and again whenever a host sets the locale.
extern Platform::TFormatSettings UserDefaultFormatSettings;
// The desktop work area (the screen less task bars). The library has no
// screen of its own: it starts as 0,0,1024,768 and a host with a screen
// sets it.
extern Platform::TRect Work_Area;
// The bit mask of present drive letters (bit 0 = A); always 0 on Linux.
extern uint32_t DriveBits;

// The batch file counter used by ForcedToBeNewFile: 0 at start, never below 0.
int32_t GetBatchFileStartNumber();
void SetBatchFileStartNumberTo(int32_t n);

// The user's locale. A host may name it by LCID: the process-wide locale and
// UserDefaultFormatSettings follow; false, changing nothing, for an LCID
// that ICU does not know.
bool SetUserDefaultLocale(uint32_t lcid);

// Code pages and measurements of a locale.
// The locale's ANSI code page; the process default code page when the
// locale has none (Unicode-only or unknown locales).
uint32_t CodePageFromLocale(uint32_t lcid);
uint32_t LCIDToCodePage(uint32_t lcid);
// True (metric) unless the locale uses the US measurement system.
bool UserDefaultMeasurements(uint32_t lcid);

// Case, with the linguistic rules of a locale (Turkic dotted and dotless i
// for Turkish and Azeri) or with the default Unicode rules; the result is as
// long as the text. The ...It forms work in place on a zero-terminated
// buffer (nullptr is ignored).
std::u16string Lowercase(uint32_t lcid, std::u16string_view s);
std::u16string Uppercase(uint32_t lcid, std::u16string_view s);
std::u16string Lowercase(std::u16string_view s);
std::u16string Uppercase(std::u16string_view s);
void LowercaseIt(uint32_t lcid, char16_t* s);
void UppercaseIt(uint32_t lcid, char16_t* s);

// Characters.
bool IsADigitChar(char16_t c);          // a Unicode decimal digit of any script
bool IsOrdinaryNumberChar(char16_t c);  // '0' to '9' only

// Paths, folders and drives.
// For a path longer than 3 characters: its absolute, normal form without a
// trailing separator (the root stays "/"); shorter paths unchanged.
std::u16string NormalisedPath(const std::u16string& path);
// The same into a zero-filled buffer, cut to 260 units.
void NormalisedPathW(const std::u16string& path, Basic_types::maxpathwidechar& buffer);
// The path's attributes can be read and include the directory bit.
bool sIsADirectory(const std::u16string& path);
// No drive letters here: always false, and DriveBits is set to 0.
bool ValidDrive(char letter);
bool ValidDriveW(char16_t letter);
// The path exists on a local file system (not NFS, SMB/CIFS, 9P, FUSE, ...).
bool Fixed_Drive(const std::u16string& root);
bool FileNameHasWildCards(std::u16string_view name);  // holds '*' or '?'

// The system's text for the last error number (errno), at most 255 units.
std::u16string GetLastErrorString();

// Folders. A new list holding root first and, when recursive, every folder
// below it, depth first, each as its parent's path, '/' and its name in the
// name's own case. The folders of each level are in alphabetical order
// (ignoring case); names beginning with "." are skipped, as are symbolic
// links to folders and folders that cannot be read. Yields once per entry.
std::unique_ptr<Platform::TStringList> ListOfSubFolders(const std::u16string& root, bool recursive);

// Confirmations. Questions go through Platform::AskQuestion, captioned
// "Confirmation"; with no host to answer they get the safe answer.
// True when the path is empty, its free space (the larger of the space free
// to this user and the whole free space, read for the nearest folder of the
// path that exists) cannot be read or is at least min_bytes; otherwise asks
// "Only %dMb space left on %s -- Proceed?" (whole MiB) with OK and Cancel.
bool ProceedIfLittleDiskSpace(const std::u16string& path, int64_t min_bytes);
// True when no file of the name exists, else asks "Overwrite %s?" (Yes/No).
bool OKToOverwrite(const std::u16string& name);
// As OKToOverwrite with "Overwrite %s (with backup)?"; on Yes the file is
// first copied to the same name with the extension ".bak", replacing an
// older backup (never onto itself, as for a name that already ends ".bak").
// Throws Platform::EInOutError when the copy fails.
bool OKToOverwriteWithBackup(const std::u16string& name);

// Unique output names. While a file of the name exists, the counter is
// increased and "_" plus the counter (at least three digits) goes before
// the extension; a name without "." first gets a trailing ".". Only the
// file-name part is looked at: dots in folder names do not count. Yields
// once per name tried. Always returns true.
bool ForcedToBeNewFile(std::u16string& name);

// Text.
std::u16string BooleanToStr(bool b);       // "true" or "false"
bool StrToBoolean(std::u16string_view s);  // s is "true", ignoring case
// "*" when x is not finite.
std::u16string RealToDecStr(double x, const Platform::FormatSettings& settings);  // "####,.00"
std::u16string IntToDecStr(int64_t i, const Platform::FormatSettings& settings);  // "1,234"
// s with '&' doubled so that menus show it rather than take it for an
// accelerator: each '&' gets a second one unless the next character is '&',
// or, for a final '&', unless the one before it is '&'.
std::u16string DoubleAnyAmpersands(std::u16string_view s);
std::u16string Rightstr(std::u16string_view s, int32_t n);  // the last n units
// The letters r, a, s, h, d for the read-only, archive, system, hidden and
// directory bits present, in that order.
std::u16string AttributesToStr(int32_t attr);
float Int64ToSingle(int64_t i);

// Zero-terminated UTF-16.
// The first of the count units at p equal to c; nullptr when none is or p is
// nullptr. Requires: p holds count units.
const char16_t* StrLScanW(const char16_t* p, char16_t c, int32_t count);
// Swaps the bytes of every unit before the terminator.
void StrSwapByteOrder(char16_t* p);

// Dates and times of day.
// The last-write time of the running program's file; 0 when unknown.
Platform::TDateTime Compilation_DateTime();
std::u16string Compilation_Date();  // in the user's short date form
std::u16string Compilation_Year();  // "yyyy"
int32_t TodayAsLongint();           // whole days from 30 December 1899
// The time of day of t in seconds, rounded.
int32_t TodaysTimeInSeconds(Platform::TDateTime t);
// Seconds, rounded, from the time-of-day part of now - t: restarts from 0
// after a full day.
int32_t SecondsElapsedSince(Platform::TDateTime t);

// A string list for the texts of one language, always saved as UTF-16
// (little-endian, with its byte-order mark).
class TLanguageStringlist : public Platform::TStringList {
 public:
  explicit TLanguageStringlist(int32_t language_number) : language_number_(language_number) {}

  int32_t LanguageNumber() const { return language_number_; }
  void SaveToStream(Platform::TStream& stream) override;

 private:
  int32_t language_number_;
};

}  // namespace Wingenok
