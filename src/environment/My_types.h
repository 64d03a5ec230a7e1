// Tool identity and version texts: each program of the suite has a display
// name, a short log code and an executable name; the host names itself once
// at start with SetCurrentTool, and the log prefix, the file signature and
// the default extensions of saved results follow from the current tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "environment/My_types_mini.h"
#include "platform/Enum_set.h"

namespace My_types {

using My_types_mini::tool_type;

constexpr int kMajorVersion = 7;

// Options of a find-and-replace, and how a search word is bounded and
// matched: a one-byte set, bit n for value n.
enum TMySearchFlag : uint8_t {
  myReplace,
  myConfirmFinds,
  myCaseIsSensitive,
  mySW_To_Avoid,
  myLeftBounded,
  myRightBounded,
};
using TMySearchFlags = Platform::EnumSet<TMySearchFlag, 1>;
static_assert(sizeof(TMySearchFlags) == 1);

// Version and date as stored: 51 UTF-16 units each, zero-terminated.
struct TVersionAndDateRec {
  char16_t version[51];
  char16_t date[51];
};
static_assert(sizeof(TVersionAndDateRec) == 204 && offsetof(TVersionAndDateRec, date) == 102);

// Tool names. Each is empty for a tool that has none.
std::u16string Tool_Name(tool_type tool);
std::u16string ToolShortCode(tool_type tool);  // one to four capitals, for the log
// Display name with spaces made "_", then "7" and ".exe" (".dll" for the
// library tool).
std::u16string GetShortToolFilename(tool_type tool);
// The running program's folder with a trailing separator, then the short name.
std::u16string GetFullToolFilename(tool_type tool);

// Sets current_tool_var from the running program's file name: the first tool
// whose short file name, or that name's stem (Linux executables carry no
// ".exe"), equals it case-insensitively; tt_no_tool_at_all when none does.
void SetCurrentTool();
// The same for a given program file name, with or without its folder.
void SetCurrentToolByName(std::u16string_view file_name);
// For hosts and tests that know which tool they are.
void SetCurrentTool(tool_type tool);

// The running program's full path; empty when it cannot be read.
std::u16string RunningProgramPath();

// Version texts.
std::u16string CurrentVTMajorVersion100Str();  // "7.0.0.100"
std::u16string VantrellControllerCaption();    // "Vantrell Tools 7.0"
std::u16string VantrellHelpURL();

float IntToSingle(int32_t i);
float CardinalToSingle(uint32_t u);

}  // namespace My_types
