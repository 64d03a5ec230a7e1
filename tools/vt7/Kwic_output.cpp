/*
 * Turns each concordance hit into one output record: an aligned text line, a TSV row or a JSON
 * object; HTML pages and painted pictures are handed to their own makers. MakeHitWriter picks the
 * writer by format. Each writer receives hits through Write, may be flushed after each text, and
 * is completed by Finish, which reports a failed write. The text writer fixes its file-name column
 * once, from all file names and the width. Writers keep a reference to the TOutputInfo, so it must
 * outlive them.
 */
#include "Kwic_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "Html_page.h"
#include "Painted_output.h"
#include "platform/Unicode_strings.h"
#include "text/Text_display.h"

namespace vt7 {

namespace {

using Text_display::ColumnsOf;
using Text_display::LeftAligned;
using Text_display::RightAligned;

constexpr int32_t kLongestName = 30;
constexpr int32_t kShortestName = 4;
constexpr int32_t kMetaColumns = 12;
constexpr int32_t kLeastContext = 8;  // columns for each context, and for a hit
constexpr const char* kHighlightOn = "\x1b[1;31m";
constexpr const char* kHighlightOff = "\x1b[0m";

void Put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

// Checks the stream's error flag as well as the flush, so an earlier failed write is reported too;
// errno at that point supplies the reason.
bool Finished(std::FILE* out, std::u16string& problem) {
  if (std::fflush(out) != 0 || std::ferror(out)) {
    problem = u"cannot write the output: " + Platform::FromUtf8(std::strerror(errno));
    return false;
  }
  return true;
}

std::string Utf8(std::u16string_view s) { return Platform::ToUtf8(s); }

class TKwicWriter : public THitWriter {
 public:
  TKwicWriter(const TOutputInfo& info, std::FILE* out) : info_(info), out_(out) {
    // Starts from kShortestName, so the column is never under 4 unless a width is asked for.
    for (const std::u16string& name : info.file_names)
      name_columns_ = std::max(name_columns_, ColumnsOf(Utf8(name)));
    // Long names give way to the contexts on narrow lines, unless a width
    // is asked for.
    const int32_t name_room = info.width - kMetaColumns - 2 - 3 * kLeastContext;
    // For width 100, name_room is 100 - 12 - 2 - 24 = 62, so names keep up to 30 columns. For
    // width 40 it is 2, and the column falls to the 4-column floor.
    name_columns_ = std::min({name_columns_, kLongestName, std::max(kShortestName, name_room)});
    // An asked width overrides both bounds; 0 makes Write leave the name column out entirely.
    if (info.filename_width >= 0) name_columns_ = info.filename_width;
  }
  void Write(const THit& h, const THitTexts& texts) override {
    std::string meta = "s" + std::to_string(h.sentence) + " p" + std::to_string(h.paragraph);
    if (h.heading > 0) meta += " h" + std::to_string(h.heading);
    if (h.section > 0) meta += " \xC2\xA7" + std::to_string(h.section);
    const std::string_view hit = texts.HitText(h);
    const int32_t name_space = name_columns_ > 0 ? name_columns_ + 1 : 0;
    // The columns left for both contexts and the hit. For width 100 and a 10-column name column:
    // 100 - 11 - 12 - 1 = 76, so each side gets 38 before any adjustment.
    const int32_t rest = std::max(0, info_.width - name_space - kMetaColumns - 1);
    // The hit keeps its column: numbers wider than their column take room
    // from the left context, a long hit from the right one.
    const int32_t meta_columns = std::max(kMetaColumns, ColumnsOf(meta));
    // A 15-column meta takes 3 columns beyond its usual 12, so the left context gets 38 - 3 = 35
    // and the hit starts where it does on other lines.
    const int32_t left_columns = std::max(0, rest / 2 - (meta_columns - kMetaColumns));
    const int32_t right_columns = std::max(0, rest - rest / 2 - ColumnsOf(hit));
    std::string line = name_columns_ > 0 ? NameColumn(size_t(h.file_index)) : "";
    line += LeftAligned(meta, meta_columns, true) + " " + RightAligned(texts.Left(h), left_columns);
    if (info_.colour) line += kHighlightOn;
    line += hit;
    if (info_.colour) line += kHighlightOff;
    line += LeftAligned(texts.Right(h), right_columns, false);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line += "\n";
    Put(out_, line);
  }
  void Flush() override { std::fflush(out_); }
  bool Finish(std::u16string& problem) override { return Finished(out_, problem); }

 private:
  // A file's name as its column shows it, with the space after it, made
  // once per file.
  const std::string& NameColumn(size_t file) {
    // Grows the cache on demand for any file index. A made entry always ends with a space, so an
    // empty entry reliably means not made yet.
    if (name_column_.size() <= file) name_column_.resize(file + 1);
    std::string& shown = name_column_[file];
    if (shown.empty()) {
      std::string name = Utf8(info_.file_names[file]);
      if (ColumnsOf(name) > name_columns_)
        name = "\xE2\x80\xA6" + RightAligned(name, name_columns_ - 1);
      shown = LeftAligned(name, name_columns_, true) + " ";
    }
    return shown;
  }

  const TOutputInfo& info_;
  std::FILE* out_;
  int32_t name_columns_ = kShortestName;
  std::vector<std::string> name_column_;  // by file index; empty: not made yet
};

class TTsvWriter : public THitWriter {
 public:
  TTsvWriter(const TOutputInfo& info, std::FILE* out) : info_(info), out_(out) {
    // The header is written at construction, so it appears even when no hit follows; its order
    // matches the fields Write emits.
    Put(out_,
        "file\tsearch_word\tchar_offset\tlength\tword_number\tsentence\tsentence_word_position\t"
        "paragraph\theading\tsection\tleft\thit\tright\n");
  }
  void Write(const THit& h, const THitTexts& texts) override {
    std::string line = TsvField(Utf8(info_.file_names[size_t(h.file_index)])) + "\t" +
                       TsvField(Utf8(info_.search_words[size_t(h.search_number)]));
    // Widens every number to int64_t so one loop formats them all, in the header's order.
    for (int64_t v :
         {h.offset, int64_t(h.length), int64_t(h.word), int64_t(h.sentence),
          int64_t(h.sentence_word), int64_t(h.paragraph), int64_t(h.heading), int64_t(h.section)})
      line += "\t" + std::to_string(v);
    line += "\t" + TsvField(texts.Left(h)) + "\t" + TsvField(texts.HitText(h)) + "\t" +
            TsvField(texts.Right(h)) + "\n";
    Put(out_, line);
  }
  void Flush() override { std::fflush(out_); }
  bool Finish(std::u16string& problem) override { return Finished(out_, problem); }

 private:
  const TOutputInfo& info_;
  std::FILE* out_;
};

class TJsonWriter : public THitWriter {
 public:
  // Opens the array here; Finish must be called to close it.
  TJsonWriter(const TOutputInfo& info, std::FILE* out) : info_(info), out_(out) { Put(out_, "["); }
  void Write(const THit& h, const THitTexts& texts) override {
    // first_ decides whether a comma separates this object from the one before.
    std::string line = first_ ? "\n" : ",\n";
    first_ = false;
    line += "{\"file\":\"" + JsonString(Utf8(info_.file_names[size_t(h.file_index)])) +
            "\",\"search_word\":\"" +
            JsonString(Utf8(info_.search_words[size_t(h.search_number)])) + "\"";
    const std::pair<const char*, int64_t> numbers[] = {{"char_offset", h.offset},
                                                       {"length", h.length},
                                                       {"word_number", h.word},
                                                       {"sentence", h.sentence},
                                                       {"sentence_word_position", h.sentence_word},
                                                       {"paragraph", h.paragraph},
                                                       {"heading", h.heading},
                                                       {"section", h.section}};
    for (const auto& [name, value] : numbers)
      line += ",\"" + std::string(name) + "\":" + std::to_string(value);
    line += ",\"left\":\"" + JsonString(texts.Left(h)) + "\",\"hit\":\"" +
            JsonString(texts.HitText(h)) + "\",\"right\":\"" + JsonString(texts.Right(h)) + "\"}";
    Put(out_, line);
  }
  void Flush() override { std::fflush(out_); }
  bool Finish(std::u16string& problem) override {
    // With no hits the output is "[]"; otherwise the closing bracket goes on its own line.
    Put(out_, first_ ? "]\n" : "\n]\n");
    return Finished(out_, problem);
  }

 private:
  const TOutputInfo& info_;
  std::FILE* out_;
  bool first_ = true;
};

}  // namespace

// Works byte by byte on UTF-8. Multi-byte sequences use only bytes of 0x80 and above, so they are
// never touched.
std::string TsvField(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
          out += escaped;
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

void WriteCounts(std::FILE* out, const std::vector<std::pair<std::u16string, int64_t>>& counts) {
  int64_t total = 0;
  for (const auto& [word, hits] : counts) {
    Put(out, TsvField(Utf8(word)) + "\t" + std::to_string(hits) + "\n");
    total += hits;
  }
  // The total is the sum of the per-word hits just written.
  Put(out, "total\t" + std::to_string(total) + "\n");
}

std::unique_ptr<THitWriter> MakeHitWriter(TFormat format, const TOutputInfo& info, std::FILE* out,
                                          const std::u16string& out_name) {
  // TSV and JSON write to out. The HTML and painted writers ignore out and write to out_name.
  switch (format) {
    case TFormat::kTsv:
      return std::make_unique<TTsvWriter>(info, out);
    case TFormat::kJson:
      return std::make_unique<TJsonWriter>(info, out);
    case TFormat::kHtml:
      return MakeHtmlPage(info, out_name);
    case TFormat::kPng:
    case TFormat::kSvg:
      return MakePaintedWriter(format, info, out_name);
    // Any other format, the text format included, gets aligned KWIC lines.
    default:
      return std::make_unique<TKwicWriter>(info, out);
  }
}

}  // namespace vt7
