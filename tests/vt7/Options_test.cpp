// End-to-end tests of vt7's output forms and its reading options: JSON,
// the aligned KWIC lines and their highlight on a terminal, code pages and
// languages of 8-bit texts, standard input as a path, and the help and
// version texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "Vt7_runner.h"
#include "environment/My_types.h"
#include "platform/Unicode_strings.h"

namespace vt7_test {
namespace {

// A strict reader of the JSON the program writes: objects (keys in order),
// arrays, strings, integers, true, false, null. Anything else, raw control
// characters in strings included, makes it fail.
struct Json {
  // Which member holds the value: number for kNumber, text for kString, items for kArray, fields
  // for kObject; a boolean is kind kBool alone.
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  int64_t number = 0;
  std::string text;
  std::vector<Json> items;
  // Kept as pairs in reading order, not a map, so tests can check key order; a repeated key is
  // kept twice.
  std::vector<std::pair<std::string, Json>> fields;
};

// Recursive descent over a view of the input, which must outlive the reader; at_ is the one cursor
// that every reading method moves forward.
class JsonReader {
 public:
  explicit JsonReader(std::string_view s) : s_(s) {}
  // The whole input as one value; false, with the place, when it is not.
  bool ReadAll(Json& value) {
    // Parsed as (Value && at end) ? true : Fail, so "[1] x" fails as trailing text; when Value
    // already failed, Fail keeps that earlier message.
    return Value(value) && (Space(), at_ == s_.size()) ? true : Fail("trailing text");
  }
  const std::string& error() const { return error_; }

 private:
  // Only the first failure is recorded, with the cursor's byte offset, so the message names where
  // the input first went wrong; returns false so callers can return it.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(at_);
    return false;
  }
  // Exactly JSON's four white-space bytes; any other byte stops the skip.
  void Space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\t' || s_[at_] == '\r'))
      ++at_;
  }
  // Skips white space first, then consumes c only if it is next, leaving the cursor past the
  // spaces either way.
  bool Take(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  // No white space is skipped here; Value has already skipped it, so "true" must start at the
  // cursor.
  bool Word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  // Chooses by the first byte; the cursor is still on that byte when Object, Array, String or
  // Number is called.
  bool Value(Json& v) {
    Space();
    if (at_ >= s_.size()) return Fail("end of text");
    const char c = s_[at_];
    if (c == '{') return Object(v);
    if (c == '[') return Array(v);
    if (c == '"') return v.kind = Json::kString, String(v.text);
    if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
    if (Word("true") || Word("false")) return v.kind = Json::kBool, true;
    if (Word("null")) return v.kind = Json::kNull, true;
    return Fail("unexpected character");
  }
  // The opening brace is stepped over here; an empty object ends at once, and each key must start
  // with a quote because String expects the cursor on one.
  bool Object(Json& v) {
    v.kind = Json::kObject;
    ++at_;
    if (Take('}')) return true;
    do {
      std::pair<std::string, Json> field;
      Space();
      if (at_ >= s_.size() || s_[at_] != '"' || !String(field.first)) return Fail("bad key");
      if (!Take(':')) return Fail("':' expected");
      if (!Value(field.second)) return false;
      v.fields.push_back(std::move(field));
    } while (Take(','));
    return Take('}') ? true : Fail("'}' expected");
  }
  // A trailing comma, as in "[1,]", fails in Value on the closing bracket as an unexpected
  // character.
  bool Array(Json& v) {
    v.kind = Json::kArray;
    ++at_;
    if (Take(']')) return true;
    do {
      v.items.emplace_back();
      if (!Value(v.items.back())) return false;
    } while (Take(','));
    return Take(']') ? true : Fail("']' expected");
  }
  // Integers only: in "1.5" the digits stop at the point, and the caller then fails on the point;
  // "-" alone and "01" are refused, "0" is taken.
  bool Number(Json& v) {
    v.kind = Json::kNumber;
    const size_t start = at_;
    // Value has made sure a byte is here, so only the bytes after the sign need the bounds check.
    if (s_[at_] == '-') ++at_;
    if (at_ >= s_.size() || s_[at_] < '0' || s_[at_] > '9') return Fail("bad number");
    if (s_[at_] == '0' && at_ + 1 < s_.size() && s_[at_ + 1] >= '0' && s_[at_ + 1] <= '9')
      return Fail("leading zero");
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    v.number = std::stoll(std::string(s_.substr(start, at_ - start)));
    return true;
  }
  // Reads four hex digits, most significant first: "00e9" gives ((0*16+0)*16+14)*16+9 = 233. The
  // cursor has moved even when it fails.
  bool Hex4(uint32_t& u) {
    if (at_ + 4 > s_.size()) return false;
    u = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[at_++];
      const int d = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      u = u * 16 + uint32_t(d);
    }
    return true;
  }
  bool String(std::string& out) {
    ++at_;
    std::u16string escaped;  // \u escapes, as UTF-16
    auto flush = [&] {
      out += Platform::ToUtf8(escaped);
      escaped.clear();
    };
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return flush(), true;
      // Bytes below 0x20 must be escaped in JSON, so one met raw ends the string with an error
      // rather than being copied.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("raw control character in a string");
      if (c != '\\') {
        flush();
        out.push_back(c);
        continue;
      }
      // A backslash as the last byte leaves the loop, which reports an unterminated string.
      if (at_ >= s_.size()) break;
      const char e = s_[at_++];
      static const std::map<char, char> simple = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},
                                                  {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                  {'r', '\r'}, {'t', '\t'}};
      if (const auto it = simple.find(e); it != simple.end()) {
        flush();
        out.push_back(it->second);
      } else if (uint32_t u = 0; e == 'u' && Hex4(u)) {
        escaped.push_back(char16_t(u));
      } else {
        return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  // The input, viewed and not copied.
  std::string_view s_;
  size_t at_ = 0;
  // Empty until the first Fail.
  std::string error_;
};

// Terminal columns of the characters the fixtures use: none for combining
// accents, two for CJK ideographs and full-width forms.
int ColumnsOf(const std::string& utf8) {
  // Counts UTF-16 units: combining marks take no column, the listed CJK, Hangul and full-width
  // ranges take two, anything else one; "漢字 cat" gives 2+2+1+3 = 8.
  int columns = 0;
  for (char16_t c : Platform::FromUtf8(utf8)) {
    if (c >= 0x300 && c <= 0x36F) continue;
    const bool wide = (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
    columns += wide ? 2 : 1;
  }
  return columns;
}

// The escape codes that open the highlight (bold red) and reset it; the tests look for these exact
// bytes.
constexpr const char* kOn = "\x1b[1;31m";
constexpr const char* kOff = "\x1b[0m";

// Removes every occurrence of both codes, so only the visible text is left.
std::string WithoutHighlight(std::string text) {
  for (const char* code : {kOn, kOff})
    for (size_t at; (at = text.find(code)) != std::string::npos;)
      text.erase(at, std::string(code).size());
  return text;
}

// A KWIC line cut at its highlighted hit.
struct KwicLine {
  std::string before, hit, after;
};

// True only with one opening code before a closing one; "ab\x1b[1;31mcat\x1b[0m." gives before
// "ab", hit "cat", after ".".
bool SplitAtHighlight(const std::string& line, KwicLine& k) {
  const size_t on = line.find(kOn);
  const size_t off = line.find(kOff);
  if (on == std::string::npos || off == std::string::npos || off < on ||
      line.find(kOn, on + 1) != std::string::npos)
    return false;
  k.before = line.substr(0, on);
  k.hit = line.substr(on + std::string(kOn).size(), off - on - std::string(kOn).size());
  k.after = line.substr(off + std::string(kOff).size());
  return true;
}

// --- JSON ---------------------------------------------------------------

TEST(Json, EveryHitWithItsFieldsAndEscapes) {
  TempFolder folder;
  // A file name with a quote, a backslash, a tab and a control character.
  const std::string odd = folder.Write("q\"b\\s\tt\x01.txt",
                                       "A cat said \"no\\\" to C:\\path.\n\n"
                                       "The cat,\tthen a \xE6\xBC\xA2\xE5\xAD\x97 cat.\n");
  const std::string plain = folder.Write("plain.txt", "One said cat.\n");
  // The keys each hit object must carry, in this order; they match the TSV columns one for one.
  const char* const kColumns[] = {"file",
                                  "search_word",
                                  "char_offset",
                                  "length",
                                  "word_number",
                                  "sentence",
                                  "sentence_word_position",
                                  "paragraph",
                                  "heading",
                                  "section",
                                  "left",
                                  "hit",
                                  "right"};
  const struct {
    std::string search;
    size_t hits;
  } cases[] = {{"cat", 4}, {"cat/said", 6}, {"zebra", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    const TRun json = RunVt7({"concord", c.search, "--format", "json", odd, plain});
    const TRun tsv = RunVt7({"concord", c.search, "--format", "tsv", odd, plain});
    EXPECT_EQ(json.status, c.hits > 0 ? 0 : 1) << json.err;
    Json all;
    JsonReader reader(json.out);
    ASSERT_TRUE(reader.ReadAll(all)) << reader.error() << "\n" << json.out;
    ASSERT_EQ(all.kind, Json::kArray);
    const std::vector<std::string> rows = Lines(tsv.out);
    ASSERT_EQ(all.items.size(), c.hits);
    // The TSV output carries a header line before its hit rows.
    ASSERT_EQ(rows.size(), c.hits + 1);
    for (size_t i = 0; i < c.hits; ++i) {
      const Json& hit = all.items[i];
      const std::vector<std::string> row = Fields(rows[i + 1]);
      ASSERT_EQ(hit.kind, Json::kObject);
      ASSERT_EQ(hit.fields.size(), std::size(kColumns));
      for (size_t k = 0; k < std::size(kColumns); ++k) {
        SCOPED_TRACE(kColumns[k]);
        EXPECT_EQ(hit.fields[k].first, kColumns[k]);
        const Json& v = hit.fields[k].second;
        // Columns char_offset to section are integers in JSON; the rest are strings.
        const bool numeric = k >= 2 && k <= 9;
        EXPECT_EQ(v.kind, numeric ? Json::kNumber : Json::kString);
        // TSV shows a tab in a file name as a space; JSON keeps it.
        if (k == 0) {
          EXPECT_TRUE(v.text == odd || v.text == plain) << v.text;
        } else {
          // Numbers are compared as decimal text with the TSV cell.
          EXPECT_EQ(numeric ? std::to_string(v.number) : v.text, row[k]);
        }
      }
    }
    if (c.search == "cat") {
      // Files are read in the order given, so the first hit comes from the odd file and the fourth
      // from the plain one.
      EXPECT_EQ(all.items[0].fields[0].second.text, odd);
      // The decoded right context must give back the quote and backslashes unchanged; the 23 bytes
      // end at "path.".
      EXPECT_EQ(all.items[0].fields[12].second.text.substr(0, 23), " said \"no\\\" to C:\\path.");
      EXPECT_EQ(all.items[3].fields[0].second.text, plain);
    }
  }
}

// --- KWIC lines ---------------------------------------------------------

// Every hit line highlighted once, the hit starting in the same column on
// every line, no line wider than asked, and the plain lines the same but
// for the highlight.
void ExpectAlignedLines(const std::vector<std::string>& args, int width, size_t hits,
                        const std::set<std::string>& hit_texts) {
  // The same run with and without colour, so the plain lines can be checked as the coloured ones
  // with the codes removed.
  std::vector<std::string> coloured = args, plain = args;
  coloured.insert(coloured.end(), {"--colour", "always", "--width", std::to_string(width)});
  plain.insert(plain.end(), {"--colour", "never", "--width", std::to_string(width)});
  const TRun with = RunVt7(coloured);
  const TRun without = RunVt7(plain);
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(WithoutHighlight(with.out), without.out);
  const std::vector<std::string> lines = Lines(with.out);
  ASSERT_EQ(lines.size(), hits) << with.out;
  // The first line sets the hit column; every later line must match it.
  int hit_column = -1;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    KwicLine k;
    ASSERT_TRUE(SplitAtHighlight(line, k));
    EXPECT_EQ(hit_texts.count(k.hit), 1u) << k.hit;
    if (hit_column < 0) hit_column = ColumnsOf(k.before);
    EXPECT_EQ(ColumnsOf(k.before), hit_column);
    // Widths are counted in terminal columns, not bytes, so wide and combining characters count as
    // the terminal shows them.
    EXPECT_LE(ColumnsOf(k.before + k.hit + k.after), width);
  }
}

TEST(Kwic, HitColumnStaysPutAndLinesKeepTheWidth) {
  TempFolder folder;
  // Wide characters on both sides of hits, and accents written as
  // combining marks.
  const std::string wide = folder.Write(
      "wide.txt",
      "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97 cat \xE6\xBC\xA2\xE5\xAD\x97. "
      "Cafe\xCC\x81 cat e\xCC\x81te\xCC\x81 cafe\xCC\x81. "
      "\xEF\xBC\xA1\xEF\xBC\xA2 cat \xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
      "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
      "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87 end.\n");
  // A name longer than the name column.
  const std::string long_name =
      folder.Write("a_text_with_a_rather_long_name_indeed.txt", "Here a cat sits.\n");
  // Sentence and paragraph numbers of five digits.
  std::string many = "A cat at the start.\n\n";
  // Ten thousand and more paragraphs, so the last hit's sentence and paragraph numbers have five
  // digits.
  for (int k = 0; k < 10010; ++k) many += "Line " + std::to_string(k) + ".\n\n";
  many += "A cat at the end.\n";
  const std::string numbered = folder.Write("many.txt", many);
  for (int width : {80, 100, 150}) {
    SCOPED_TRACE(width);
    // Three hits in the wide text, one in the long-named one and two in the numbered one make 6.
    ExpectAlignedLines({"concord", "cat", wide, long_name, numbered}, width, 6, {"cat", "Cat"});
    // Heading and section numbers in the marked-up sample text.
    ExpectAlignedLines(
        {"concord", "pier", SampleCorpus() + "/harbour_history_marked.txt", numbered}, width, 5,
        {"pier"});
  }
  // A long hit takes its room from the right context.
  for (int width : {60, 80})
    ExpectAlignedLines({"concord", "a cat at the", long_name, numbered}, width, 2,
                       {"A cat at the"});
}

TEST(Kwic, HighlightOnlyOnATerminal) {
  TempFolder folder;
  std::string text;
  // Each copy holds "cat" twice, so three copies give 6 hits.
  for (int k = 0; k < 3; ++k)
    text +=
        "Words before the hit run on and on until the cat appears, and after the cat "
        "more words run on and on to the end of a long line. ";
  const std::string file = folder.Write("long.txt", text + "\n");
  const struct {
    std::vector<std::string> options;
    bool terminal;
    bool highlighted;
    int widest;  // columns the longest line may take
  } cases[] = {
      {{}, true, true, 72},  // the terminal's width
      {{"--width", "50"}, true, true, 50},
      {{"--colour", "never"}, true, false, 72},
      {{"--format", "tsv"}, true, false, 1000},
      {{}, false, false, 100},  // not a terminal: 100 columns
      {{"--colour", "always"}, false, true, 100},
      {{"--color=always"}, false, true, 100},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"concord", "cat", file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The first option tells the cases apart: with --format the output carries a header line as
    // well.
    const std::string first = c.options.empty() ? "" : c.options.front();
    const TRun run = c.terminal ? RunVt7OnTerminal(args, 72) : RunVt7(args);
    SCOPED_TRACE((c.terminal ? "terminal " : "pipe ") + first + "\n" + run.out);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // TSV adds a header line to the 6 hits.
    ASSERT_EQ(lines.size(), first == "--format" ? 7u : 6u);
    int widest = 0;
    for (const std::string& line : lines) {
      KwicLine k;
      EXPECT_EQ(SplitAtHighlight(line, k), c.highlighted);
      if (c.highlighted) {
        EXPECT_EQ(k.hit, "cat");
      }
      EXPECT_EQ(line.find('\x1b') != std::string::npos, c.highlighted);
      // Measured without the escape codes, since they take no columns.
      widest = std::max(widest, ColumnsOf(WithoutHighlight(line)));
    }
    EXPECT_LE(widest, c.widest);
    if (first.empty() || first == "--width") {
      // The lines are long enough that only the width limit cuts them, so a line at most three
      // columns short shows that the limit was used.
      EXPECT_GE(widest, c.widest - 3);  // the lines are long enough to fill it
    }
  }
}

// --- Code pages and languages -------------------------------------------

TEST(Encodings, CodePageOrLanguageOfEightBitTexts) {
  TempFolder folder;
  // "Один кот и КОТ." in code page 1251.
  const std::string russian =
      folder.Write("cp1251.txt", "\xCE\xE4\xE8\xED \xEA\xEE\xF2 \xE8 \xCA\xCE\xD2.\n");
  const struct {
    std::vector<std::string> options;
    int hits;
  } cases[] = {
      {{}, 0},  // read as code page 1252 by default
      {{"--codepage", "1251"}, 2},
      {{"--codepage=1251"}, 2},
      {{"--lang", "0x0419"}, 2},
      {{"--lang", "1049"}, 2},
      {{"--lang", "ru"}, 2},
      {{"--codepage", "1252"}, 0},
      {{"--lang", "ru", "--codepage", "1252"}, 0},  // the code page given wins
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"concord", "кот", "--format", "tsv", russian};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const TRun run = RunVt7(args);
    SCOPED_TRACE((c.options.empty() ? std::string() : c.options.back()) + "\n" + run.err);
    // Status 1 when there is no hit.
    EXPECT_EQ(run.status, c.hits > 0 ? 0 : 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), size_t(c.hits) + 1);
    // The search ignores case, so it finds both "кот" and "КОТ"; field 10 is the left context and
    // field 11 the hit.
    if (c.hits == 2) {
      EXPECT_EQ(Fields(lines[1])[10], "Один ");
      EXPECT_EQ(Fields(lines[2])[11], "КОТ");
    }
  }
}

TEST(Encodings, UnicodeTextsKeepTheirEncodingWhenACodePageIsGiven) {
  // The sample corpus mixes UTF-8, UTF-16 and one 8-bit text.
  const struct {
    std::string search;
    std::string total;
  } cases[] = {
      {"הנהר", "4"},            // Hebrew in UTF-8
      {"*河*", "5"},            // Chinese in UTF-8
      {"fluss", "4"},           // German in UTF-8
      {"река/реки/реке", "4"},  // UTF-16LE
  };
  for (const char* code_page : {"1251", "1252"}) {
    for (const auto& c : cases) {
      // With no path given, the search runs over the sample corpus; the code page must change
      // neither total.
      const TRun run = RunVt7({"concord", "--count", "--codepage", code_page, c.search});
      EXPECT_EQ(Lines(run.out).back(), "total\t" + c.total) << code_page << " " << c.search << "\n"
                                                            << run.err;
    }
  }
}

TEST(Encodings, BadCodePageOrLanguageIsRefused) {
  const std::vector<std::string> cases[] = {
      {"--codepage", "99999"}, {"--codepage", "cp1252"}, {"--codepage", "0"},
      {"--lang", "nonsense"},  {"--lang", "zz-ZZ"},      {"--lang", "0"},
  };
  for (const std::vector<std::string>& options : cases) {
    std::vector<std::string> args = {"concord", "cat"};
    args.insert(args.end(), options.begin(), options.end());
    const TRun run = RunVt7(args);
    // Each refusal has status 2, names the option in its message and writes nothing to standard
    // output.
    EXPECT_EQ(run.status, 2) << options[1];
    EXPECT_NE(run.err.find(options[0]), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(Encodings, TurkishCaseRulesInWordLists) {
  TempFolder folder;
  // "İSTANBUL ve ISPARTA. istanbul ısparta. Istanbul isparta." in code
  // page 1254.
  const std::string turkish = folder.Write(
      "cp1254.txt", "\xDDSTANBUL ve ISPARTA. istanbul \xFDsparta. Istanbul isparta.\n");
  using Counts = std::map<std::string, std::string>;
  // Turkish rules: I is the capital of ı and İ that of i.
  const Counts turkic = {
      {"istanbul", "2"}, {"ıstanbul", "1"}, {"isparta", "1"}, {"ısparta", "2"}, {"ve", "1"}};
  // Default rules: I and İ are both capitals of i.
  const Counts plain = {{"istanbul", "3"}, {"isparta", "2"}, {"ısparta", "1"}, {"ve", "1"}};
  const struct {
    std::vector<std::string> options;
    Counts counts;
  } cases[] = {
      {{"--lang", "tr"}, turkic},
      {{"--lang", "0x041F"}, turkic},
      {{"--lang", "1055"}, turkic},
      {{"--codepage", "1254"}, plain},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"wordlist", "--format", "tsv", turkish};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const TRun run = RunVt7(args);
    EXPECT_EQ(run.status, 0) << run.err;
    Counts got;
    for (const std::string& line : Lines(run.out))
      if (line.rfind("word\t", 0) != 0) got[Fields(line)[0]] = Fields(line).at(1);
    // Compared as maps, so the order of the word list does not matter.
    EXPECT_EQ(got, c.counts) << c.options.back() << "\n" << run.out;
  }
}

TEST(Encodings, TurkishCaseRulesInSearches) {
  TempFolder folder;
  // "İSTANBUL ve ISPARTA. istanbul ısparta. Istanbul isparta." in code
  // page 1254.
  const std::string turkish = folder.Write(
      "cp1254.txt", "\xDDSTANBUL ve ISPARTA. istanbul \xFDsparta. Istanbul isparta.\n");
  using Hits = std::vector<std::string>;
  const struct {
    const char* option;
    const char* search;
    Hits hits;
  } cases[] = {
      // Turkish rules: I is the capital of ı and İ that of i.
      {"--lang=tr", "istanbul", {"İSTANBUL", "istanbul"}},
      {"--lang=tr", "isparta", {"isparta"}},
      {"--lang=tr", "ısparta", {"ISPARTA", "ısparta"}},
      {"--lang=tr", "Istanbul", {"Istanbul"}},
      {"--lang=tr", "==istanbul==", {"istanbul"}},
      // Default rules: I is the capital of i.
      {"--codepage=1254", "istanbul", {"istanbul", "Istanbul"}},
      {"--codepage=1254", "isparta", {"ISPARTA", "isparta"}},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7({"concord", "--format", "tsv", c.option, c.search, turkish});
    Hits got;
    for (const std::string& line : Lines(run.out))
      if (line.rfind("file\t", 0) != 0) got.push_back(Fields(line).at(11));
    EXPECT_EQ(got, c.hits) << c.option << " " << c.search << "\n" << run.err;
  }
}

// --- Standard input -----------------------------------------------------

TEST(StandardInput, DashReadsStandardInput) {
  TempFolder folder;
  const std::string before = folder.Write("before.txt", "First cat.\n");
  const std::string after = folder.Write("after.txt", "Last cat.\n");
  std::string large;  // several chunks' worth
  for (int k = 0; k < 150000; ++k) large += "Line " + std::to_string(k) + " has a cat in it.\n";
  // A little-endian byte order mark, then each UTF-16 unit low byte first.
  std::string utf16 = "\xFF\xFE";
  for (char16_t u : std::u16string(u"Кот и cat.\n")) {
    utf16.push_back(char(u & 0xFF));
    utf16.push_back(char(u >> 8));
  }
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  } cases[] = {
      {{"concord", "--count", "cat", "-"}, "The cat sat.\n", "cat\t1\ntotal\t1\n"},
      {{"concord", "--count", "cat", "-"}, large, "cat\t150000\ntotal\t150000\n"},
      {{"concord", "--count", "кот/cat", "-"}, utf16, "кот\t1\ncat\t1\ntotal\t2\n"},
      {{"concord", "--count", "кот", "--codepage", "1251", "-"},
       "\xCE\xE4\xE8\xED \xEA\xEE\xF2.\n",
       "кот\t1\ntotal\t1\n"},
      {{"sentences", "-"}, "One cat. Two cats!\n", "One cat.\nTwo cats!\n"},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7WithInput(c.args, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    // The argument before "-" names the case: the search, or the command for sentences.
    EXPECT_EQ(run.out, c.out) << c.args[c.args.size() - 2];
  }
  // Among files, in the order given, under its own name.
  const TRun run =
      RunVt7WithInput({"concord", "cat", "--format", "tsv", before, "-", after}, "A cat.\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> files;
  for (const std::string& line : Lines(run.out)) files.push_back(Fields(line)[0]);
  // Standard input keeps its place among the files and is named "(standard input)".
  EXPECT_EQ(files, (std::vector<std::string>{"file", before, "(standard input)", after}));
  // The piped text is "A cat.", where "cat" starts at character offset 2.
  EXPECT_EQ(Fields(Lines(run.out)[2])[2], "2");
}

// --- Help and version ---------------------------------------------------

TEST(Help, HelpAndVersionTexts) {
  const std::string version =
      "vt7 " + Platform::ToUtf8(My_types::CurrentVTMajorVersion100Str()) + "\n";
  const struct {
    std::vector<std::string> args;
    std::string starts;
    std::vector<std::string> mentions;
  } cases[] = {
      {{"--help"},
       "usage: vt7 COMMAND",
       {"concord", "show", "wordlist", "ngrams", "sentences", "files", "highlight", "--version",
        "\"-\""}},
      {{"-h"}, "usage: vt7 COMMAND", {}},
      {{"help"}, "usage: vt7 COMMAND", {}},
      {{"concord", "--help"}, "usage: vt7 concord SEARCH", {"--context", "--codepage", "--lang"}},
      {{"help", "concord"}, "usage: vt7 concord SEARCH", {}},
      {{"concord", "cat", "--width", "80", "-h"}, "usage: vt7 concord SEARCH", {}},
      {{"show", "--help"}, "usage: vt7 show FILE", {}},
      {{"wordlist", "--help"}, "usage: vt7 wordlist", {"--min-freq", "--case-sensitive"}},
      {{"ngrams", "--help"}, "usage: vt7 ngrams -n N", {}},
      {{"sentences", "--help"}, "usage: vt7 sentences", {"--min-length"}},
      {{"files", "--help"}, "usage: vt7 files", {}},
      {{"decode", "--help"}, "usage: vt7 decode", {}},
      {{"highlight", "--help"}, "usage: vt7 highlight SEARCH FILE", {"--centre", "--style"}},
      {{"--version"}, version, {}},
      {{"-V"}, version, {}},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    // Only the first and last argument are shown, enough to tell the cases apart.
    const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " " + c.args.back();
    EXPECT_EQ(run.status, 0) << shown;
    EXPECT_EQ(run.err, "") << shown;
    // rfind from position 0 returning 0 means the output starts with the expected text.
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << shown << "\n" << run.out;
    for (const std::string& word : c.mentions)
      EXPECT_NE(run.out.find(word), std::string::npos) << shown << ": " << word;
  }
  // The version output is that one line and nothing more.
  EXPECT_EQ(RunVt7({"--version"}).out, version);
  // No arguments at all: the usage, as an error.
  const TRun bare = RunVt7({});
  // With no arguments the usage goes to standard error, and the status is 2, not 0.
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err.rfind("usage: vt7 COMMAND", 0), 0u) << bare.err;
}

// Every option a command's help lists is one the command takes, and every
// option another command's help lists but its own does not is refused.
TEST(Help, EachCommandTakesWhatItsHelpListsAndNothingElse) {
  const char* const commands[] = {"concord", "show",   "wordlist", "ngrams",
                                  "sentences", "files", "decode", "highlight"};
  std::map<std::string, std::set<std::string>> listed;
  std::set<std::string> all;
  for (const char* command : commands) {
    const TRun help = RunVt7({command, "--help"});
    ASSERT_EQ(help.status, 0);
    // An option name ("--" and lower-case letters or hyphens, or -n) followed by a space, "=", "]"
    // or a line end, so both "--width N" and "[--width=N]" are caught.
    const std::regex option_name("(--[a-z][a-z-]*|-n)(?=[ =\\]\n])");
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option_name);
         it != std::sregex_iterator(); ++it)
      listed[command].insert(it->str(1));
    EXPECT_FALSE(listed[command].empty()) << command;
    all.insert(listed[command].begin(), listed[command].end());
  }
  for (const char* command : commands) {
    for (const std::string& option : all) {
      // Without its value: a valued option asks for one, a flag runs.
      const TRun run = RunVt7({command, option, "/no/such/path"});
      const bool taken = listed[command].count(option) > 0;
      SCOPED_TRACE(std::string(command) + " " + option + ": " + run.err);
      EXPECT_EQ(run.err.find("unknown option"), std::string::npos);
      // "does not take" is in the message exactly when the command's help does not list the
      // option.
      EXPECT_EQ(run.err.find("does not take") != std::string::npos, !taken);
      if (!taken) {
        EXPECT_EQ(run.status, 2);
        // The refusal points to the command's own help.
        EXPECT_NE(run.err.find(std::string("vt7 ") + command + " --help"), std::string::npos);
      }
    }
  }
}

// An option a command does not take is an error that writes nothing; one
// it takes works.
TEST(Options, RefusedBeforeAnythingIsWritten) {
  TempFolder folder;
  const std::string text = folder.Write("t.txt", "The LORD said to the Lord: lord.\n");
  const std::string saved = folder.Path("saved.cnc");
  // Each command is given an option it does not take; for the ones with --save or --out the saved
  // file must still not exist afterwards.
  const std::vector<std::string> cases[] = {
      {"wordlist", "--save", saved, text},
      {"concord", "lord", "--min-freq", "2", text},
      {"show", saved, "--count"},
      {"files", "--codepage", "1252", text},
      {"ngrams", "--min-len", "3", text},
      {"sentences", "--case-sensitive", text},
      {"wordlist", "--format", "json", text},
      {"sentences", "--format", "html", "--out", saved, text},
  };
  for (const auto& args : cases) {
    const TRun run = RunVt7(args);
    SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message names the command that refused the option.
    EXPECT_NE(run.err.find(args[0]), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

TEST(Options, CaseSensitiveConcordance) {
  TempFolder folder;
  const std::string text =
      folder.Write("t.txt", "The LORD spoke. The Lord said: lord, LORD. the LORD went.\n");
  const struct {
    std::vector<std::string> args;
    std::string total;
  } cases[] = {
      {{"LORD"}, "5"},
      {{"LORD", "--case-sensitive"}, "3"},
      {{"lord", "--case-sensitive"}, "1"},
      {{"Lord/lord", "--case-sensitive"}, "2"},
      {{"LORD", "--context", "The", "--horizon", "1,0"}, "3"},
      {{"LORD", "--context", "The", "--horizon", "1,0", "--case-sensitive"}, "1"},
      {{"LORD", "--exclude", "the", "--horizon", "1,0", "--case-sensitive"}, "2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"concord", "--count"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(text);
    const TRun run = RunVt7(args);
    EXPECT_EQ(Lines(run.out).back(), "total\t" + c.total)
        << c.args.front() << " " << c.args.back() << "\n"
        << run.err;
  }
}

// show --sort orders a saved concordance as concord --sort orders the hits
// it finds, as long as the keys lie within the saved lines.
TEST(Options, ShowResortsASavedConcordance) {
  TempFolder folder;
  const std::string a = folder.Write(
      "a.txt", "A black cat sat. Zebras and a cat ran. The cat, the dog. My cat's bowl.\n");
  const std::string b = folder.Write("b.txt", "Every cat naps. One cat. Cat food!\n");
  const std::string saved = folder.Path("cats.cnc");
  // Four hits in a.txt (cat's among them) and three in b.txt (Cat among them).
  ASSERT_EQ(RunVt7({"concord", "cat", "--save", saved, a, b}).status, 0);
  // Keys cover right and left words, the hit, the file and position, and both ways of asking for
  // descending order.
  for (const char* keys : {"R1", "L1,R1", "-L1", "hit,-R2", "-file,pos", "R1:desc,L2,L1"}) {
    const TRun shown = RunVt7({"show", saved, "--sort", keys, "--format", "tsv"});
    const TRun found = RunVt7({"concord", "cat", "--sort", keys, "--format", "tsv", a, b});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(Lines(shown.out).size(), 8u);  // seven hits
    EXPECT_EQ(shown.out, found.out) << keys;
  }
}

// --- Reading standard input and the file column ------------------------

TEST(StandardInput, ReadWhenNoPathIsGivenAndItBringsData) {
  TempFolder folder;
  const std::string piped = "A cat and a cat.\n";
  EXPECT_EQ(RunVt7WithInput({"concord", "--count", "cat"}, piped).out, "cat\t2\ntotal\t2\n");
  // Five words: a 2, cat 2, and 1; 2 of 5 is 40 percent, and --min-freq 2 drops "and".
  EXPECT_EQ(RunVt7WithInput({"wordlist", "--format", "tsv", "--min-freq", "2"}, piped).out,
            "word\tfrequency\tpercent\ttexts\na\t2\t40.0000\t1\ncat\t2\t40.0000\t1\n");
  // From /dev/null (not data): the sample corpus.
  const TRun sample = RunVt7({"files"});
  EXPECT_EQ(sample.status, 0);
  EXPECT_NE(sample.out.find("harbour_history_marked.txt"), std::string::npos) << sample.out;
}

TEST(Kwic, FileColumnHiddenOrNarrowed) {
  TempFolder folder;
  const std::string file = folder.Write("a_rather_long_file_name_for_a_text.txt",
                                        "Words run on and on and on, a long way before we come "
                                        "to the cat, and after it for a while.\n");
  auto hit_column = [&](const std::vector<std::string>& options) {
    std::vector<std::string> args = {"concord", "cat", "--width", "80", "--colour", "always", file};
    args.insert(args.end(), options.begin(), options.end());
    const TRun run = RunVt7(args);
    EXPECT_EQ(run.status, 0) << run.err;
    KwicLine k;
    EXPECT_TRUE(SplitAtHighlight(Lines(run.out).at(0), k)) << run.out;
    EXPECT_LE(ColumnsOf(WithoutHighlight(Lines(run.out).at(0))), 80);
    // The columns of left context shown.
    const size_t numbers = k.before.find("s1 p1");
    // Five is the length of "s1 p1"; the left context starts at the first non-space after it.
    const size_t context = k.before.find_first_not_of(' ', numbers + 5);
    return std::make_pair(k.before, ColumnsOf(k.before.substr(context)));
  };
  const auto [named, with_name] = hit_column({});
  const auto [bare, without_name] = hit_column({"--no-filename"});
  const auto [narrow, with_narrow] = hit_column({"--filename-width", "6"});
  // The file name comes first, so the numbers are not at the line's start.
  EXPECT_NE(named.find("s1 p1"), 0u);
  EXPECT_EQ(bare.find("s1 p1"), 0u) << bare;
  // Narrowed to six columns: an ellipsis and the last five characters of the name.
  EXPECT_EQ(narrow.find("\xE2\x80\xA6t.txt s1 p1"), 0u) << narrow;
  // The room the name gives up goes to the contexts.
  EXPECT_GT(without_name, with_narrow);
  EXPECT_GT(with_narrow, with_name);
}
}  // namespace
}  // namespace vt7_test
