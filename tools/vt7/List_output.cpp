#include "List_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>

#include "Kwic_output.h"
#include "Progress.h"
#include "platform/Character_types.h"
#include "platform/Unicode_strings.h"
#include "search/Bare_assemb3_finder.h"
#include "text/Text_display.h"
#include "text/Word_lists.h"

namespace vt7 {

namespace {

namespace ba3 = Bare_assemb3;
using Text_display::ColumnsOf;
using Text_display::LeftAligned;
constexpr int32_t kLongestShownWord = 40;

inline bool IsWhiteOrControl(char16_t c) {
  return c <= 0x20 || (Platform::CharType(c) & (Platform::C1_SPACE | Platform::C1_CNTRL)) != 0;
}

void WriteList(std::FILE* out, const Word_lists::TWordList& rows, const TOptions& options) {
  const bool tsv = options.format == TFormat::kTsv;
  // Each distinct word made UTF-8 once, and for TSV its field once (a
  // field's characters are replaced one by one, so the words' fields
  // joined by spaces are the entry's field).
  std::vector<std::string> utf8(rows.WordCount());
  for (uint32_t id = 0; id < utf8.size(); ++id) {
    utf8[id] = Platform::ToUtf8(rows.Word(id));
    if (tsv) utf8[id] = TsvField(utf8[id]);
  }
  auto append_text = [&](size_t row, std::string& text) {
    text += utf8[rows.WordId(row, 0)];
    for (size_t k = 1; k < rows.n(); ++k) (text += ' ') += utf8[rows.WordId(row, k)];
  };
  const int64_t tokens = rows.tokens();
  std::string text;
  int32_t columns = 4;
  if (!tsv)
    for (size_t row = 0; row < rows.size(); ++row) {
      text.clear();
      append_text(row, text);
      columns = std::min(kLongestShownWord, std::max(columns, ColumnsOf(text)));
    }
  if (tsv) std::fputs("word\tfrequency\tpercent\ttexts\n", out);
  // Rows [begin, end) formatted into lines, frequency and percent once per
  // frequency.
  auto format = [&](size_t begin, size_t end, std::string& lines) {
    lines.clear();
    int64_t formatted_frequency = -1;
    char numbers[96];
    std::string text;
    for (size_t row = begin; row < end; ++row) {
      const int64_t frequency = rows.Frequency(row);
      if (frequency != formatted_frequency) {
        formatted_frequency = frequency;
        const double percent = tokens > 0 ? 100.0 * double(frequency) / double(tokens) : 0;
        std::snprintf(numbers, sizeof numbers, tsv ? "\t%lld\t%.4f\t" : " %10lld %8.2f%% ",
                      static_cast<long long>(frequency), percent);
      }
      char texts[24];
      if (tsv) {
        append_text(row, lines);
        lines += numbers;
        lines.append(texts, std::to_chars(texts, texts + sizeof texts, rows.Texts(row)).ptr);
        lines += '\n';
      } else {
        text.clear();
        append_text(row, text);
        (lines += LeftAligned(text, columns, true)) += numbers;
        std::snprintf(texts, sizeof texts, "%6lld\n", static_cast<long long>(rows.Texts(row)));
        lines += texts;
      }
    }
  };
  // Pieces of rows formatted two at a time, the second on a thread of its
  // own unless one job is asked for, and written in order; a stop waits
  // for the two pieces at most.
  constexpr size_t kPieceRows = 2048;
  const bool two = options.corpus.jobs > 1 && rows.size() > 2 * kPieceRows;
  std::string pieces[2];
  const TStopCheck stage;
  for (size_t begin = 0; begin < rows.size(); begin += 2 * kPieceRows) {
    const size_t middle = std::min(rows.size(), begin + kPieceRows);
    const size_t end = std::min(rows.size(), middle + kPieceRows);
    std::thread second;
    if (two)
      second = std::thread([&] { format(middle, end, pieces[1]); });
    else
      format(middle, end, pieces[1]);
    format(begin, middle, pieces[0]);
    if (second.joinable()) second.join();
    for (const std::string& piece : pieces) {
      if (stage.Stopped()) return;
      std::fwrite(piece.data(), 1, piece.size(), out);
    }
  }
}

// Progress around each text.
Corpus_reading::TAroundText ProgressAround(TProgress* progress) {
  return [progress](const TInputFile& input, const TTextReader& reader, bool starting) {
    if (progress != nullptr)
      starting ? progress->StartText(input, &reader) : progress->EndText(input);
  };
}

Word_lists::TListOptions ListOptionsOf(const TOptions& options) {
  Word_lists::TListOptions list;
  list.n = options.command == TCommand::kNgrams ? size_t(options.n) : 1;
  list.case_sensitive = options.case_sensitive;
  list.lcid = options.corpus.lcid;
  list.min_frequency = options.min_frequency;
  list.min_length = options.min_length;
  list.alphabetically = options.sort_alphabetically;
  return list;
}

// Writes the rows, then the totals on standard error; whether any row was
// written.
bool WriteRows(const TOptions& options, const Word_lists::TWordList& rows, int64_t texts,
               std::FILE* out) {
  WriteList(out, rows, options);
  // What the totals count, since a concordance counts words otherwise.
  const std::string counted =
      options.command == TCommand::kNgrams
          ? "sequences of " + std::to_string(rows.n()) + " words within sentences"
          : std::string("words: runs of letters and digits");
  std::fprintf(stderr, "vt7: %lld texts, %lld tokens of %lld types (%s)\n",
               static_cast<long long>(texts), static_cast<long long>(rows.tokens()),
               static_cast<long long>(rows.types()), counted.c_str());
  return rows.size() > 0;
}

}  // namespace

bool WriteWordList(const TOptions& options, const std::vector<TInputFile>& inputs,
                   const TProblemSink& problems, TProgress* progress, std::FILE* out) {
  int64_t texts = 0;
  const std::unique_ptr<Word_lists::TWordList> rows = Word_lists::WordListOf(
      inputs, options.corpus, ListOptionsOf(options), problems, ProgressAround(progress), &texts);
  return WriteRows(options, *rows, texts, out);
}

Word_lists::TCountedList CountWordList(const TOptions& options,
                                       const std::vector<TInputFile>& inputs,
                                       const TProblemSink& problems, TProgress* progress,
                                       int64_t& texts) {
  const Word_lists::TListOptions list = ListOptionsOf(options);
  TCorpusOptions corpus = options.corpus;
  corpus.markers = list.n > 1;  // as WordListOf reads
  Word_lists::TWordCounter counter(list);
  texts = Corpus_reading::ReadInputs(
      inputs, corpus, [&](const TTextChunk& chunk) { counter.Add(chunk); }, problems,
      ProgressAround(progress));
  return counter.Counted();
}

bool WriteCountedList(const TOptions& options, Word_lists::TCountedList counted, int64_t texts,
                      std::FILE* out) {
  return WriteRows(options, *Word_lists::ListOf(std::move(counted), ListOptionsOf(options)), texts,
                   out);
}

bool WriteSentences(const TOptions& options, const std::vector<TInputFile>& inputs,
                    const TProblemSink& problems, TProgress* progress, std::FILE* out) {
  const bool tsv = options.format == TFormat::kTsv;
  if (tsv) std::fputs("file\tparagraph\tsentence\ttext\n", out);
  // The sentences are the stretches between the sentence starts the reader
  // planted, so that they are numbered as hits are.
  std::u16string sentence;
  int64_t paragraphs = 0;
  int64_t written = 0;
  int64_t sentences = 0;
  const TInputFile* file = nullptr;
  auto flush = [&] {
    size_t first = 0, last = sentence.size();
    while (first < last && IsWhiteOrControl(sentence[first])) ++first;
    while (last > first && IsWhiteOrControl(sentence[last - 1])) --last;
    std::u16string s = sentence.substr(first, last - first);
    sentence.clear();
    if (s.empty() || int32_t(s.size()) < options.min_length) return;
    for (char16_t& c : s)
      if (c < 0x20) c = u' ';
    std::string line = Platform::ToUtf8(s) + "\n";
    if (tsv)
      line = TsvField(Platform::ToUtf8(file->name)) + "\t" + std::to_string(paragraphs) + "\t" +
             std::to_string(sentences) + "\t" + line;
    std::fwrite(line.data(), 1, line.size(), out);
    ++written;
  };
  const auto take = [&](const TTextChunk& chunk) {
    if (chunk.first) {
      flush();
      file = chunk.file;
      paragraphs = sentences = 0;
    }
    const char16_t* u = chunk.units();
    const uint16_t* t = chunk.types();
    for (size_t i = 0; i < chunk.size; ++i) {
      if ((t[i] & ba3::kMarkerBit) != 0) {
        const uint16_t code = t[i] & ba3::kMarkerCodeMask;
        if (code == ba3::kSentenceStart) {
          flush();
          ++sentences;
        }
        if (code == ba3::kParagraphStart) ++paragraphs;
        continue;
      }
      if ((t[i] & ba3::kInTagBit) == 0) sentence.push_back(u[i]);
    }
    if (chunk.last) flush();
  };
  Corpus_reading::ReadInputs(inputs, options.corpus, take, problems, ProgressAround(progress));
  return written > 0;
}

void WriteFileList(std::FILE* out, const std::vector<TInputFile>& inputs) {
  const TStopCheck stage;
  for (const TInputFile& input : inputs) {
    if (stage.Stopped()) break;
    // Days since 30 December 1899, local time, back to a calendar date.
    const auto seconds = std::time_t(std::llround((input.date - 25569.0) * 86400.0));
    std::tm when{};
    gmtime_r(&seconds, &when);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &when);
    const std::string line = std::to_string(input.size) + "\t" + date + "\t" +
                             std::to_string(input.member + 1) + "\t" +
                             TsvField(Platform::ToUtf8(input.name)) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

}  // namespace vt7
