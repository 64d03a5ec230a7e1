/*
 * Turns vt7's arguments into a TOptions. The first argument picks the command, or help or version;
 * each later argument is a positional argument, a flag from one table, or a valued option from
 * another whose setter parses and range-checks its value into the options. Every option must also
 * appear in the command's help text, checked by Takes, so CommandHelpText both documents and
 * defines what each command accepts. After the loop, per-command checks move the search word out
 * of the positional arguments, derive the plot format and reject conflicting options. Each failure
 * leaves a message in error and returns false.
 */
#include "Command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "environment/My_types.h"
#include "platform/Code_pages.h"
#include "platform/File_system.h"
#include "platform/Locale.h"
#include "platform/Unicode_strings.h"

namespace vt7 {

namespace {

// The language's abbreviations from ICU's data, and for English the title
// "Dr.", which that data leaves out although a name nearly always follows it.
std::vector<std::u16string> AbbreviationsOf(uint32_t lcid) {
  const std::string locale = Platform::LocaleNameOfLcid(lcid);
  std::vector<std::u16string> words = Platform::SentenceBreakSuppressions(locale);
  // A starts-with test on "en" followed by the end, "_" or "-": "en", "en_GB" and "en-US" get
  // "Dr.", but a longer code that merely begins with "en" does not.
  if (locale.rfind("en", 0) == 0 && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-'))
    words.push_back(u"Dr.");
  return words;
}

// Counted only after every item has parsed, so an unknown key is reported before too many keys.
constexpr int32_t kMaxSortKeys = 3;

// Bounds are inclusive, and value is written only on success. Base 0 lets "0x0419" be read as hex
// and makes a leading 0 octal, so "010" is 8.
bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  // strtoll on "" returns 0 with end pointing at the terminator, so without this check an empty
  // value would pass as 0.
  if (text.empty()) return false;
  // errno is cleared first because strtoll sets it only on overflow; a stale value would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 0);
  if (errno != 0 || end == nullptr || *end != 0 || v < low || v > high) return false;
  value = v;
  return true;
}

// Splits on commas into at most three keys; keys is cleared first, so a failed parse leaves it
// partly filled and error says why.
bool ParseSortKeys(const std::string& text, std::vector<TSortKey>& keys, std::string& error) {
  keys.clear();
  size_t start = 0;
  // Using <= lets a trailing comma or an empty text yield one empty item, which then fails as the
  // unknown key "". For example, "L1," gives "L1" and "".
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // With no comma left, start jumps past the end and ends the loop after this item.
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    TSortKey key;
    if (!item.empty() && (item[0] == '-' || item[0] == '+')) {
      key.descending = item[0] == '-';
      item.erase(0, 1);
    }
    // The sign is stripped first and the suffix second, so a suffix overrides it: "-r2:asc" sorts
    // R2 ascending. The suffix match is case-sensitive because lowercasing comes after it, so
    // "L1:DESC" fails as an unknown key.
    for (const char* suffix : {":desc", ":asc"}) {
      const size_t n = std::strlen(suffix);
      // The item must be longer than the suffix, so a bare ":desc" is not stripped to nothing; it
      // stays and fails as unknown.
      if (item.size() > n && item.compare(item.size() - n, n, suffix) == 0) {
        key.descending = std::strcmp(suffix, ":desc") == 0;
        item.resize(item.size() - n);
      }
    }
    for (char& c : item) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Only L1..L5 and R1..R5 pass, with word set to 1..5; "l6" or "l0" falls through to the error.
    if (item.size() == 2 && (item[0] == 'l' || item[0] == 'r') && item[1] >= '1' &&
        item[1] <= '5') {
      key.kind = item[0] == 'l' ? TSortKey::kLeft : TSortKey::kRight;
      key.word = item[1] - '0';
    } else if (item == "hit" || item == "c" || item == "centre" || item == "center") {
      key.kind = TSortKey::kHit;
    } else if (item == "file") {
      key.kind = TSortKey::kFile;
    } else if (item == "pos" || item == "position") {
      key.kind = TSortKey::kPosition;
    } else {
      error = "--sort: unknown key \"" + item + "\" (use L1..L5, R1..R5, hit, file, pos)";
      return false;
    }
    keys.push_back(key);
  }
  if (keys.size() > size_t(kMaxSortKeys)) {
    error = "--sort: at most three keys";
    return false;
  }
  return true;
}

// An exact, case-sensitive lookup; command is left untouched on failure. Version is not in the
// table and is reached only through --version or -V.
bool ParseCommand(const std::string& word, TCommand& command) {
  static const std::map<std::string, TCommand> commands = {
      {"concord", TCommand::kConcord},     {"show", TCommand::kShow},
      {"wordlist", TCommand::kWordlist},   {"ngrams", TCommand::kNgrams},
      {"sentences", TCommand::kSentences}, {"files", TCommand::kFiles},
      {"decode", TCommand::kDecode},       {"highlight", TCommand::kHighlight},
      {"help", TCommand::kHelp},           {"messages", TCommand::kMessages},
      {"merge", TCommand::kMerge},         {"plot", TCommand::kPlot}};
  const auto it = commands.find(word);
  if (it == commands.end()) return false;
  command = it->second;
  return true;
}

// An option is taken by a command exactly when the command's help lists
// it, so that the two cannot disagree: the name stands after a space or
// "[" and before a space, "=", "]" or the line's end. "--color" is
// "--colour"; every command takes "--help".
bool Takes(TCommand command, std::string name) {
  if (name == "--help" || name == "-h") return true;
  // The help texts spell only "--colour", so the other spelling is looked up under that name.
  if (name == "--color") name = "--colour";
  const std::string help = CommandHelpText(command);
  // Every occurrence is tried, because a name can first appear inside a longer one. For example,
  // "--min-len" inside "--min-length N" is followed by "g" and rejected, so sentences does not
  // take --min-len while wordlist, whose help has "--min-len N", does.
  for (size_t at = help.find(name); at != std::string::npos; at = help.find(name, at + 1)) {
    // "[" counts as a start because usage lines write optional options as "[--centre WORD]". A "-"
    // before a match is rejected, so "-n" inside "--no-filename" does not count.
    const char before = at == 0 ? ' ' : help[at - 1];
    const size_t end = at + name.size();
    const char after = end < help.size() ? help[end] : '\n';
    if ((before == ' ' || before == '[') &&
        (after == ' ' || after == '=' || after == ']' || after == '\n'))
      return true;
  }
  return false;
}

// A number from 1 to 0xFFFFF (decimal, or hex with 0x) is taken as the LCID itself, so "0x0419"
// gives 1049. Anything else is looked up as a locale name such as "fr", and a result of 0 means
// unknown.
bool ParseLcid(const std::string& text, uint32_t& lcid) {
  int64_t v = 0;
  if (ParseInteger(text, 1, 0xFFFFF, v)) {
    lcid = uint32_t(v);
    return true;
  }
  lcid = Platform::LcidOfLocaleName(text);
  return lcid != 0;
}

}  // namespace

// Assumes o holds its defaults on entry; the setters only overwrite what the arguments name.
bool ParseCommandLine(int argc, char** argv, TOptions& o, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Without arguments, the general help is shown, with bare marking that nothing was typed.
  if (args.empty()) {
    o.command = TCommand::kHelp;
    o.bare = true;
    return true;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    o.command = TCommand::kHelp;
    return true;
  }
  if (args[0] == "--version" || args[0] == "-V") {
    o.command = TCommand::kVersion;
    return true;
  }
  // --help, -h, --version and -V are recognised only as the first argument; after a command they
  // are flags or unknown options.
  if (!ParseCommand(args[0], o.command)) {
    error = "unknown command \"" + args[0] + "\" (try vt7 --help)";
    return false;
  }
  if (o.command == TCommand::kHelp) {
    // "vt7 help concord" becomes concord with help set. An unknown second word leaves the command
    // as help, because ParseCommand writes only on success.
    if (args.size() > 1 && ParseCommand(args[1], o.command)) o.help = true;
    return true;
  }
  // Applied after the loop, because the list depends on the final --lang, which may come anywhere
  // among the options.
  bool abbreviations = true;  // sentences go on after the language's abbreviations
  using Setter = std::function<bool(const std::string&)>;
  // The setters hold references into o, so they must not outlive it. ParseInteger writes target
  // only on success, so a bad value leaves the default.
  auto integer = [&](int64_t& target, int64_t low, int64_t high) -> Setter {
    return
        [&target, low, high](const std::string& v) { return ParseInteger(v, low, high, target); };
  };
  // The range is checked in 64 bits before narrowing, so the cast cannot wrap for any range given
  // here.
  auto int32 = [&](int32_t& target, int32_t low, int32_t high) -> Setter {
    return [&target, low, high](const std::string& v) {
      int64_t x = 0;
      if (!ParseInteger(v, low, high, x)) return false;
      target = int32_t(x);
      return true;
    };
  };
  auto text = [](std::u16string& target) -> Setter {
    return [&target](const std::string& v) {
      target = Platform::FromUtf8(v);
      return true;
    };
  };
  // Option names map to parsers of their value; a false return means a bad value. --min-len
  // (1..1000) and --min-length (0..100000) both set min_length, and Takes lets wordlist use only
  // the first and sentences only the second.
  std::map<std::string, Setter> valued = {
      {"--context", text(o.context_words)},
      {"--exclude", text(o.exclusion_words)},
      {"--horizon",
       [&](const std::string& v) {
         // Needs "L,R", each 0..25: "3,7" gives left 3 and right 7. "5" has no comma and fails,
         // and "1,2,3" fails because "2,3" is not an integer.
         const size_t comma = v.find(',');
         int64_t l = 0, r = 0;
         if (comma == std::string::npos) return false;
         if (!ParseInteger(v.substr(0, comma), 0, 25, l) ||
             !ParseInteger(v.substr(comma + 1), 0, 25, r))
           return false;
         o.horizon_left = int32_t(l);
         o.horizon_right = int32_t(r);
         return true;
       }},
      {"--max", integer(o.max_per_word, 1, int64_t{1} << 40)},
      {"--sort",
       [&](const std::string& v) {
         // Word lists sort by frequency or alphabetically, plots their texts,
         // concordances on keys.
         if (o.command == TCommand::kPlot) {
           static const std::map<std::string, TPlotOrder> orders = {
               {"hits", TPlotOrder::kHits},
               {"density", TPlotOrder::kDensity},
               {"name", TPlotOrder::kName}};
           const auto it = orders.find(v);
           if (it == orders.end()) return false;
           o.plot_order = it->second;
           return true;
         }
         // The command is already known here, since it was parsed before any option. Concordance
         // commands parse sort keys, and ParseSortKeys writes its own message into error, which
         // the caller keeps.
         if (o.command != TCommand::kWordlist && o.command != TCommand::kNgrams)
           return ParseSortKeys(v, o.sort_keys, error);
         // Word lists and n-grams take exactly "freq" or "alpha".
         if (v != "freq" && v != "alpha") return false;
         o.sort_alphabetically = v == "alpha";
         return true;
       }},
      {"--width", int32(o.width, 20, 10000)},
      {"--filename-width", int32(o.filename_width, 1, 1000)},
      {"--tags",
       [&](const std::string& v) {
         const std::u16string t = Platform::FromUtf8(v);
         // Exactly two different UTF-16 units: "<>" gives opening "<" and closing ">". "<<" and
         // "<" are refused.
         if (t.size() != 2 || t[0] == t[1]) return false;
         o.corpus.segments.tag_open = t[0];
         o.corpus.segments.tag_close = t[1];
         return true;
       }},
      {"--max-tag-length", int32(o.corpus.segments.max_tag_length, 2, 100000)},
      {"--format",
       [&](const std::string& v) {
         static const std::map<std::string, TFormat> formats = {
             {"text", TFormat::kText}, {"tsv", TFormat::kTsv}, {"json", TFormat::kJson},
             {"html", TFormat::kHtml}, {"png", TFormat::kPng}, {"svg", TFormat::kSvg}};
         const auto it = formats.find(v);
         if (it == formats.end()) return false;
         o.format = it->second;
         return true;
       }},
      {"--out", text(o.out_file)},
      {"--centre", text(o.centre_word)},
      {"--style", int32(o.style, 0, 12)},
      {"--save", text(o.save_file)},
      {"--partial", text(o.partial_file)},
      {"--min-freq", integer(o.min_frequency, 1, int64_t{1} << 40)},
      {"--min-len", int32(o.min_length, 1, 1000)},
      {"--min-length", int32(o.min_length, 0, 100000)},
      {"-n", int32(o.n, 1, 8)},
      {"--codepage",
       [&](const std::string& v) {
         int64_t cp = 0;
         // The number must lie in 1..65535 and be either UTF-8 or a code page the platform reports
         // as supported.
         if (!ParseInteger(v, 1, 65535, cp) ||
             !(cp == Platform::CP_UTF8 || Platform::CodePageSupported(uint32_t(cp))))
           return false;
         o.corpus.code_page = uint32_t(cp);
         return true;
       }},
      {"--lang", [&](const std::string& v) { return ParseLcid(v, o.corpus.lcid); }},
      {"--jobs", int32(o.corpus.jobs, 1, 64)},
      {"--mask", text(o.corpus.file_masks)},
      {"--exclude-folders", text(o.corpus.excluded_folders)},
      {"--exclude-ext", text(o.corpus.excluded_extensions)},
      {"--paragraphs",
       [&](const std::string& v) {
         if (v == "lines")
           o.corpus.segments.paragraphs = TParagraphRule::kAtLineBreaks;
         else if (v == "blank")
           o.corpus.segments.paragraphs = TParagraphRule::kAtBlankLines;
         else if (v == "auto")
           o.corpus.segments.paragraphs = TParagraphRule::kAuto;
         else
           return false;
         return true;
       }},
      {"--colour",
       [&](const std::string& v) {
         if (v == "auto")
           o.colour = TOptions::TColour::kAuto;
         else if (v == "always")
           o.colour = TOptions::TColour::kAlways;
         else if (v == "never")
           o.colour = TOptions::TColour::kNever;
         else
           return false;
         return true;
       }},
  };
  // The copied std::function holds the same reference into o, so either spelling sets o.colour.
  valued["--color"] = valued["--colour"];
  // Flags take no value; "--count=1" misses here and then fails as an unknown option.
  const std::map<std::string, std::function<void()>> flags = {
      {"--count", [&] { o.count_only = true; }},
      {"--case-sensitive", [&] { o.case_sensitive = true; }},
      {"--no-zip", [&] { o.corpus.zips = false; }},
      {"--no-normalise", [&] { o.corpus.normalise = false; }},
      {"--no-abbreviations", [&] { abbreviations = false; }},
      {"--no-subfolders", [&] { o.corpus.subfolders = false; }},
      {"--no-progress", [&] { o.progress = false; }},
      {"--no-filename", [&] { o.filename_width = 0; }},
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
  };
  // Used when the option exists but the command's help does not list it, which is told apart from
  // an unknown name.
  auto refuse = [&](const std::string& name) {
    error = args[0] + " does not take " + name + " (try vt7 " + args[0] + " --help)";
    return false;
  };
  bool options_ended = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-", any one-character argument, any argument not starting with "-" and everything after
    // "--" is positional. "-5" counts as an option and is refused as unknown.
    if (options_ended || a == "-" || a.size() < 2 || a[0] != '-') {
      o.arguments.push_back(Platform::FromUtf8(a));
      continue;
    }
    if (a == "--") {
      options_ended = true;
      continue;
    }
    // Only the first "=" splits: "--out=a=b.txt" has the name "--out" and the value "a=b.txt".
    const size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    if (const auto flag = flags.find(name); flag != flags.end() && eq == std::string::npos) {
      if (!Takes(o.command, name)) return refuse(name);
      flag->second();
      continue;
    }
    // Names in neither table are unknown; Takes runs only for known names, before any value is
    // read.
    const auto setter = valued.find(name);
    if (setter == valued.end()) {
      error = "unknown option " + name + " (try vt7 " + args[0] + " --help)";
      return false;
    }
    if (!Takes(o.command, name)) return refuse(name);
    std::string value;
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value even if it starts with "-", so "--sort -L1" sorts
      // L1 descending.
      value = args[++i];
    } else {
      error = name + " needs a value";
      return false;
    }
    if (!setter->second(value)) {
      // A message the setter already wrote is kept; otherwise a generic one names the value.
      if (error.empty()) error = name + ": bad value \"" + value + "\"";
      return false;
    }
  }
  // With --help, the positional checks below are skipped, so "vt7 concord --help" needs no search
  // word.
  if (o.help) return true;
  if (abbreviations) o.corpus.segments.abbreviations = AbbreviationsOf(o.corpus.lcid);
  // The first positional argument is the search and the rest are paths.
  if (o.command == TCommand::kConcord) {
    if (o.arguments.empty()) {
      error = "concord needs a search word (try vt7 concord --help)";
      return false;
    }
    o.search = o.arguments.front();
    o.arguments.erase(o.arguments.begin());
  }
  if (o.command == TCommand::kPlot) {
    if (o.arguments.empty() || o.out_file.empty()) {
      error = "plot needs a search word and --out FILE (try vt7 plot --help)";
      return false;
    }
    o.search = o.arguments.front();
    o.arguments.erase(o.arguments.begin());
    // The format follows the file's extension unless given.
    if (o.format == TFormat::kText) {
      std::string ext = Platform::ToUtf8(Platform::ExtractFileExt(o.out_file));
      for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
      // kText is the default, so an explicit "--format text" also counts as unset here.
      // Lowercasing makes "map.PNG" give png; ".html" and ".htm" give html, and any other
      // extension, such as ".pdf", gives svg.
      o.format = ext == ".png" ? TFormat::kPng
                               : (ext == ".html" || ext == ".htm" ? TFormat::kHtml : TFormat::kSvg);
    }
    // After the derivation above, only an explicit tsv or json reaches this error.
    if (o.format != TFormat::kSvg && o.format != TFormat::kPng && o.format != TFormat::kHtml) {
      error = "--format: plot writes svg, png or html";
      return false;
    }
  }
  if (o.command == TCommand::kHighlight) {
    // Exactly two positional arguments, the search and one text; the text stays in arguments.
    if (o.arguments.size() != 2 || o.out_file.empty()) {
      error = "highlight needs a search, one text and --out FILE.rtf (try vt7 highlight --help)";
      return false;
    }
    o.search = o.arguments.front();
    o.arguments.erase(o.arguments.begin());
  }
  if (o.command == TCommand::kMessages && !o.arguments.empty()) {
    error = "messages takes no arguments";
    return false;
  }
  if (o.command == TCommand::kMerge && o.arguments.empty()) {
    error = "merge needs partial results (try vt7 merge --help)";
    return false;
  }
  // kText again counts as no --format given. A partial save writes no output of its own, so
  // options that choose an output are refused.
  if (!o.partial_file.empty() &&
      (!o.out_file.empty() || !o.save_file.empty() || o.format != TFormat::kText)) {
    error = "--partial saves the result for vt7 merge, which takes --out, --save and --format";
    return false;
  }
  if (o.command == TCommand::kShow && o.arguments.size() != 1) {
    error = "show needs one saved concordance";
    return false;
  }
  const bool painted =
      o.format == TFormat::kHtml || o.format == TFormat::kPng || o.format == TFormat::kSvg;
  const bool lists = o.command == TCommand::kWordlist || o.command == TCommand::kNgrams ||
                     o.command == TCommand::kSentences;
  // Word lists, n-grams and sentences are written only as text or tsv, whatever the command's help
  // says of other formats.
  if (lists && o.format != TFormat::kText && o.format != TFormat::kTsv) {
    error = "--format: " + args[0] + " writes text or tsv";
    return false;
  }
  // Painted formats have no standard-output form; plot has already been checked for --out above.
  if (painted && o.out_file.empty()) {
    error = "--format html, png and svg need --out FILE";
    return false;
  }
  return true;
}

std::string VersionText() {
  return "vt7 " + Platform::ToUtf8(My_types::CurrentVTMajorVersion100Str()) + "\n";
}

std::string HelpText() {
  return R"(usage: vt7 COMMAND [OPTION...] [ARGUMENT...]

Corpus tools over the VT7 run-time libraries.

Commands:
  concord SEARCH [PATH...]   every hit of SEARCH in its context (KWIC lines)
  show FILE                  a concordance saved with concord --save
  wordlist [PATH...]         words with their frequencies
  ngrams -n N [PATH...]      sequences of N words within sentences
  sentences [PATH...]        one sentence a line
  files [PATH...]            the texts the paths choose
  decode [PATH...]           only read and decode the texts (the floor of
                             every command's time)
  plot SEARCH [PATH...] --out FILE
                             where the hits fall in each text: a dispersion
                             plot (SVG, PNG or HTML)
  highlight SEARCH FILE --out X.rtf
                             the text with its search words coloured, as RTF
  messages                   the suite's messages in the user's language
  merge PARTIAL...           what one run over the texts of partial results
                             (saved with --partial) writes

PATHs are files, folders (walked with their subfolders) and zip archives;
"-" reads standard input; no PATH reads standard input when it is a pipe
or a file, else the sample corpus.
Exit status: 0 something found, 1 nothing found, 2 an error, 130 stopped.

vt7 COMMAND --help lists the options the command takes (any other is an
error); vt7 --version gives the version.
)";
}

// Besides being shown to the user, these texts are what Takes scans, so adding, renaming or
// removing an option name here changes what the command accepts.
std::string CommandHelpText(TCommand command) {
  static const char* const kChoosing = R"(
Texts:
  --mask MASKS           file masks of folders (default "*.txt;*.htm;*.html;*.xml;*.docx")
  --exclude-folders M    folders to leave out (";"-separated masks)
  --exclude-ext EXTS     extensions to leave out (".bak;.tmp")
  --no-subfolders        only the folders given, not their subfolders
  --no-zip               leave zip archives met in folders alone
)";
  static const char* const kDecoding =
      R"(  --codepage N           8-bit texts are in code page N (e.g. 1252, 1251)
  --lang LCID            the texts' language (1033, 0x0419, "fr"); gives the
                         code page of 8-bit texts and the case rules
  --no-normalise         texts and search words as they are spelt: without
                         it, canonically equal spellings (e + U+0301, é) match
)";
  static const char* const kReading =
      R"(  --paragraphs RULE      lines, blank (blank lines only) or auto (default)
  --tags "<>"            markup between these characters is skipped
  --no-abbreviations     a full stop after an abbreviation of the language
                         ("Mr.", "U.S.") ends a sentence too
  --max-tag-length N     longer "tags" are text (default 1024)
  --no-progress          no progress bar on standard error
  --jobs N               1: read and search on one thread; more (default 2):
                         that many texts are read and searched (or
                         counted) at once
)";
  // The shared sections are combined per command: files gets only the text-choosing options,
  // decode adds the decoding ones, and the searching and listing commands get all three. Highlight
  // lists only --codepage, so it does not take --lang.
  const std::string reading = std::string(kChoosing) + kDecoding + kReading;
  switch (command) {
    case TCommand::kConcord:
      return std::string(R"(usage: vt7 concord SEARCH [OPTION...] [PATH...]

SEARCH: alternatives separated by "/"; "*" at an end lets the word run on
("un*", "*ness"), inside it stands for letters ("li*t"); "?" one character,
"^" one letter, "#" a number; " * " any word; "==Word==" case-sensitive;
"~word" a word to avoid; "word context:=other" needs "other" nearby.

Options:
  --context WORDS        keep hits with one of WORDS within the horizon
  --exclude WORDS        drop hits with one of WORDS within the horizon
  --horizon L,R          words to the left and right (default 5,5)
  --case-sensitive       every search, context and exclusion word as typed
  --max N                at most N hits of each search word
  --sort KEYS            up to three keys, e.g. L1,R1,R2 or file,pos; each
                         L1..L5, R1..R5, hit, file or pos, "-" before or
                         ":desc" after for descending order
  --width N              line width (default: the terminal's, or 100)
  --no-filename          text lines without the file column
  --filename-width N     the file column of text lines N wide
  --count                only count: each search word, its hits, the total
  --format F             text (default), tsv, json, html, png or svg
  --out FILE             where to write (needed for html, png and svg)
  --style N              the colour style of html pages, 0 to 12 (default 7)
  --save FILE            save the concordance (read it with vt7 show FILE)
  --partial FILE         save the result for vt7 merge instead of writing it
  --colour WHEN          highlight hits: auto (on a terminal), always, never
)") + reading;
    case TCommand::kPlot:
      return std::string(R"(usage: vt7 plot SEARCH [OPTION...] [PATH...] --out FILE

A dispersion plot: a bar per text, as long as the text in words, with a
tick at each hit's word position (hits that share a pixel column share a
tick); beside it the text's words, hits, hits per 1,000 words and Gries's
DP over ten equal parts of the text (0: hits spread as the words are; near
1: all in one part). The title gives DP over the texts.

SEARCH: as for vt7 concord.

Options:
  --out FILE             the plot to write (needed)
  --format F             svg, png or html (default: by FILE's extension,
                         else svg)
  --sort ORDER           hits, density (hits per 1,000 words) or name;
                         default: the texts' order
  --style N              the colour style, 0 to 12 (default 7)
  --context WORDS        keep hits with one of WORDS within the horizon
  --exclude WORDS        drop hits with one of WORDS within the horizon
  --horizon L,R          words to the left and right (default 5,5)
  --case-sensitive       every search, context and exclusion word as typed
)") + reading;
    case TCommand::kShow:
      return R"(usage: vt7 show FILE [OPTION...]

Shows a concordance saved by vt7 concord --save, after checking its
signature and checksum.

Options:
  --sort KEYS            re-sort, with the keys of concord (the words the
                         saved lines hold)
  --width N              line width (default: the terminal's, or 100)
  --no-filename          text lines without the file column
  --filename-width N     the file column of text lines N wide
  --format F             text (default), tsv, json, html, png or svg
  --out FILE             where to write (needed for html, png and svg)
  --style N              the colour style of html pages, 0 to 12 (default 7)
  --colour WHEN          highlight hits: auto (on a terminal), always, never
)";
    case TCommand::kHighlight:
      return R"(usage: vt7 highlight SEARCH FILE --out X.rtf [--centre WORD] [--style N]

Writes the text of FILE as an RTF document with every occurrence of the
search words coloured: bold in the style's search-word colours, and words to
avoid struck out in its unwanted colours. Word processors open it.

SEARCH: words separated by "/"; "*" at the start or end lets a word end or
begin a longer one ("*ness", "bank*"); "~word" is a word to avoid. Case is
ignored.

Options:
  --out FILE             the RTF document to write (needed)
  --centre WORD          hits up to the first whole-word WORD are left plain
  --style N              the colour style, 0 to 12 (default 7)
  --codepage N           FILE is in code page N when it is 8-bit
)";
    case TCommand::kWordlist:
      return std::string(R"(usage: vt7 wordlist [OPTION...] [PATH...]

Words (runs of letters and digits) with their frequency, their percent of
all words and the number of texts they occur in.

Options:
  --min-freq N           only words seen at least N times
  --min-len N            only words of at least N characters
  --sort freq|alpha      by frequency (default) or alphabetically
  --case-sensitive       keep "The" and "the" apart
  --format text|tsv      aligned columns (default) or tab-separated
  --out FILE             write there instead of standard output
  --partial FILE         save the list for vt7 merge instead of writing it
)") + reading;
    case TCommand::kNgrams:
      return std::string(R"(usage: vt7 ngrams -n N [OPTION...] [PATH...]

Sequences of N words (1 to 8) within a sentence, with their frequencies.

Options:
  -n N                   words in a sequence (default 2)
  --min-freq N           only sequences seen at least N times
  --sort freq|alpha      by frequency (default) or alphabetically
  --case-sensitive       keep "The" and "the" apart
  --format text|tsv      aligned columns (default) or tab-separated
  --out FILE             write there instead of standard output
  --partial FILE         save the list for vt7 merge instead of writing it
)") + reading;
    case TCommand::kSentences:
      return std::string(R"(usage: vt7 sentences [OPTION...] [PATH...]

One sentence a line, split by the punctuation rules of its writing system.

Options:
  --min-length N         leave out sentences shorter than N characters
  --format text|tsv      sentences only, or file, paragraph, sentence, text
  --out FILE             write there instead of standard output
)") + reading;
    case TCommand::kFiles:
      return std::string(R"(usage: vt7 files [OPTION...] [PATH...]

The texts the paths choose, one a line: size in bytes, date, member number
within its zip archive (0 for a file), name.

Options:
  --out FILE             write there instead of standard output
)") + kChoosing;
    case TCommand::kDecode:
      return std::string(R"(usage: vt7 decode [OPTION...] [PATH...]

Reads the texts and decodes them into UTF-16 with their character types, as
every command does first, and nothing else. One line per encoding met:
texts, bytes, units, seconds spent decoding and MB/s of input.

Options:
  --out FILE             write there instead of standard output
)") + kChoosing +
             kDecoding;
    case TCommand::kMerge:
      return R"(usage: vt7 merge PARTIAL... [OPTION...]

Merges partial results, saved by concord, wordlist or ngrams with --partial
over shards of a corpus, and writes what one run of that command over all
their texts, in the order given, writes: the same lines, counts and files,
byte for byte. Concordances are sorted after merging. The partials must
come from one command with the same settings (search, horizons, sort keys,
width, language, reading options); a partial whose settings differ, whose
checksum fails or that is cut short is refused and nothing is written.

Options:
  --format F             text (default) or tsv for lists; text, tsv, json,
                         html, png or svg for concordances
  --out FILE             where to write (needed for html, png and svg)
  --save FILE            save the concordance (read it with vt7 show FILE)
  --partial FILE         save the merge as one partial result (merging
                         merges gives what merging their partials gives)
  --no-filename          text lines without the file column
  --filename-width N     the file column of text lines N wide
  --colour WHEN          highlight hits: auto (on a terminal), always, never
)";
    case TCommand::kMessages:
      return R"(usage: vt7 messages

The catalogue of the suite's user-visible messages in the user's language
(LANGUAGE, LC_ALL, LC_MESSAGES, LANG), in catalogue order, one a line: unit,
exported name and text, separated by tabs; a backslash, tab, carriage return
or line feed in a text is written \\, \t, \r or \n.
)";
    // Help and version have no text of their own and get the general text, which is also what
    // Takes scans for them.
    default:
      return HelpText();
  }
}

}  // namespace vt7
