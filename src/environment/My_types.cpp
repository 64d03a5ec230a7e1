/*
 * Gives each tool_type a display name and a log code from a table indexed by the enumeration, and
 * builds file names from them. It finds the running program by reading /proc/self/exe and
 * comparing its file name with every tool's short file name. The SetCurrentTool forms write
 * current_tool_var, which the log prefix reads. Out-of-range tool values map to tt_no_tool_at_all,
 * whose name and code are both empty. The version texts are fixed strings.
 */
#include "environment/My_types.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <string>

#include "platform/Unicode_strings.h"

namespace My_types {

using namespace My_types_mini;

namespace {

// A null member makes the matching accessor return an empty string.
struct ToolNames {
  const char16_t* display;  // nullptr: the tool has no display name
  const char16_t* code;     // nullptr: the tool has no log code
};

// Indexed by tool_type.
constexpr std::array<ToolNames, kToolCount> kToolNames = {{
    {u"Word Lister", u"WL"},      {u"Concordancer", u"CONC"},
    {u"Key Words", u"KW"},        {u"N-Grammer", u"NG"},
    {u"Controller", u"VT7"},      {nullptr, nullptr},  // tt_any_main_tool
    {u"Transcoder", u"TC"},       {u"Cogram", u"CG"},
    {u"Spare Tool", u"ST"},       {u"Language Picker", u"LP"},
    {nullptr, nullptr},                                // tt_spare_convert16bit
    {u"Parallel Viewer", u"PV"},  {nullptr, nullptr},  // tt_spare_webgetter
    {u"Glyph Counter", u"GC"},    {u"Near Pairs", u"NP"},
    {u"File Tools", u"FT"},       {u"VT%d Library", u"LIB"},
    {u"File Browser", u"FB"},     {u"Corpus Audit", u"CA"},
    {u"Update Checker", nullptr}, {nullptr, u"TAV"},  // tt_tavvel
    {nullptr, nullptr},                               // tt_no_tool_at_all
}};

// An out-of-range value reads the tt_no_tool_at_all entry, so both its texts come back empty.
const ToolNames& NamesOf(tool_type tool) {
  return kToolNames[tool < kToolCount ? tool : tt_no_tool_at_all];
}

// Only A to Z are folded: 'W' (0x57) plus 32 is 'w' (0x77); other units compare unchanged.
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + 32 : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::u16string_view WithoutFolder(std::u16string_view path) {
  // Only '/' counts as a separator here.
  const size_t slash = path.find_last_of(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view Stem(std::u16string_view name) {
  // The last dot ends the stem: "Word_Lister7.exe" gives "Word_Lister7".
  const size_t dot = name.find_last_of(u'.');
  return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

}  // namespace

// Names.

std::u16string Tool_Name(tool_type tool) {
  const char16_t* display = NamesOf(tool).display;
  if (display == nullptr) return {};
  const std::u16string_view name = display;
  // The first "%d" becomes "7": "VT%d Library" gives "VT7 Library".
  const size_t hole = name.find(u"%d");
  if (hole == std::u16string_view::npos) return std::u16string(name);
  return std::u16string(name.substr(0, hole)) + u"7" + std::u16string(name.substr(hole + 2));
}

std::u16string ToolShortCode(tool_type tool) {
  const char16_t* code = NamesOf(tool).code;
  return code == nullptr ? std::u16string() : std::u16string(code);
}

std::u16string GetShortToolFilename(tool_type tool) {
  std::u16string name = Tool_Name(tool);
  if (name.empty()) return name;
  for (char16_t& c : name)
    if (c == u' ') c = u'_';
  // For example, "Word Lister" becomes "Word_Lister7.exe" and the library tool becomes
  // "VT7_Library7.dll".
  name += u"7";
  name += tool == tt_library_tool ? u".dll" : u".exe";
  return name;
}

std::u16string GetFullToolFilename(tool_type tool) {
  const std::u16string path = RunningProgramPath();
  const size_t slash = path.find_last_of(u'/');
  // With no '/' in the path, the folder is "./"; with an empty path, too.
  const std::u16string folder = slash == std::u16string::npos ? u"./" : path.substr(0, slash + 1);
  return folder + GetShortToolFilename(tool);
}

// The current tool.

void SetCurrentTool() { SetCurrentToolByName(RunningProgramPath()); }

void SetCurrentToolByName(std::u16string_view file_name) {
  const std::u16string_view name = WithoutFolder(file_name);
  // Reset first, so an empty name or no match leaves tt_no_tool_at_all.
  current_tool_var = tt_no_tool_at_all;
  if (name.empty()) return;
  // Tools are tried in enumeration order and the first match wins; "/opt/x/word_lister7" matches
  // the stem of tt_lister's name.
  for (int t = 0; t < kToolCount; ++t) {
    const std::u16string short_name = GetShortToolFilename(static_cast<tool_type>(t));
    if (short_name.empty()) continue;
    if (EqualIgnoringAsciiCase(name, short_name) ||
        EqualIgnoringAsciiCase(name, Stem(short_name))) {
      current_tool_var = static_cast<tool_type>(t);
      return;
    }
  }
}

void SetCurrentTool(tool_type tool) {
  current_tool_var = tool < kToolCount ? tool : tt_no_tool_at_all;
}

std::u16string RunningProgramPath() {
  char buffer[PATH_MAX];
  // readlink does not add a terminator, so its returned length bounds the text; -1 on failure and
  // 0 both give an empty result.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return Platform::FromUtf8(std::string_view(buffer, static_cast<size_t>(n)));
}

// Version texts.

std::u16string CurrentVTMajorVersion100Str() { return u"7.0.0.100"; }

std::u16string VantrellControllerCaption() { return u"Vantrell Tools 7.0"; }

std::u16string VantrellHelpURL() { return u"https://www.vantrell.net/downloads/version7/HTML/"; }

// Values beyond 2^24 in magnitude may round: 16777217 becomes 16777216.0f.
float IntToSingle(int32_t i) { return static_cast<float>(i); }

float CardinalToSingle(uint32_t u) { return static_cast<float>(u); }

}  // namespace My_types
