#include "List_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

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
constexpr size_t kNumberRoom = 24;   // a 64-bit number and a sign
constexpr size_t kFiguresRoom = 64;  // two numbers and separators
constexpr size_t kCopySlack = 16;
constexpr int32_t kTextsWidth = 6;
constexpr int64_t kSmallFrequencies = 1024;

inline bool IsWhiteOrControl(char16_t c) {
  return c <= 0x20 || (Platform::CharType(c) & (Platform::C1_SPACE | Platform::C1_CNTRL)) != 0;
}

// The rows of a list as lines, formatted a piece at a time; pieces may be
// formatted on several threads at once, each with scratch of its own.
// Each distinct word is made UTF-8 once, and for TSV its field once (a
// field's characters are replaced one by one, so the words' fields joined
// by spaces are the entry's field); the frequency and percent are
// formatted once per frequency.
class TListLines {
 public:
  // A row's frequency and percent with their separators, as written.
  struct TFigures {
    char text[kFiguresRoom] = {};
    size_t size = 0;
  };
  // What one formatting thread keeps from piece to piece.
  struct TScratch {
    std::vector<uint32_t> ids;
    std::vector<int64_t> frequencies;
    std::vector<int64_t> texts;
    std::vector<TFigures> small_numbers;  // by frequency, once made
    int64_t large_frequency = -1;
    TFigures large_numbers;
    std::string text;  // a row cut to the columns
  };

  TListLines(const Word_lists::TWordList& rows, bool tsv) : rows_(rows), tsv_(tsv), n_(rows.n()) {
    word_starts_.push_back(0);
    for (uint32_t id = 0; id < rows.WordCount(); ++id) {
      if (tsv && AppendAsciiField(rows.Word(id), words_)) {
        word_starts_.push_back(words_.size());
        continue;
      }
      const std::string utf8 = Platform::ToUtf8(rows.Word(id));
      words_ += tsv ? TsvField(utf8) : utf8;
      word_starts_.push_back(words_.size());
      if (!tsv) word_columns_.push_back(ColumnsOf(utf8));
    }
    words_.append(kCopySlack, '\0');  // so that short words are copied whole blocks at a time
    if (!tsv) columns_ = WidestRow();
  }

  // Rows [begin, end) as lines, in place of what lines held.
  void Format(size_t begin, size_t end, std::string& lines, TScratch& s) const {
    const size_t count = end - begin;
    s.ids.resize(count * n_);
    s.frequencies.resize(count);
    s.texts.resize(count);
    rows_.RowsAt(begin, end, s.ids.data(), s.frequencies.data(), s.texts.data());
    size_t used = 0;
    for (size_t r = 0; r < count; ++r) {
      const uint32_t* ids = &s.ids[r * n_];
      const TFigures& numbers = Numbers(s.frequencies[r], s);
      size_t bound = n_ * (1 + kCopySlack) + kFiguresRoom + kNumberRoom;
      for (size_t k = 0; k < n_; ++k) bound += WordSize(ids[k]);
      if (!tsv_) bound += size_t(columns_);
      if (used + bound > lines.size()) lines.resize(std::max(2 * lines.size(), used + bound));
      char* const start = lines.data() + used;
      char* p = start;
      if (tsv_) {
        p = Words(ids, p);
        p = CopyFigures(p, numbers);
        p = std::to_chars(p, p + kNumberRoom, s.texts[r]).ptr;
      } else {
        p = Aligned(ids, p, s.text);
        p = CopyFigures(p, numbers);
        p = RightAligned(p, s.texts[r], kTextsWidth);
      }
      *p++ = '\n';
      used += size_t(p - start);
    }
    lines.resize(used);
  }

 private:
  // Appends word's TSV field when every unit of it is ASCII, as most are,
  // without the general conversion; false, with nothing appended, for
  // another word.
  static bool AppendAsciiField(std::u16string_view word, std::string& out) {
    const size_t start = out.size();
    out.resize(start + word.size());
    char* p = out.data() + start;
    for (const char16_t c : word) {
      if (c >= 0x80) {
        out.resize(start);
        return false;
      }
      *p++ = c == u'\t' || c == u'\n' || c == u'\r' ? ' ' : char(c);
    }
    return true;
  }
  size_t WordSize(uint32_t id) const { return word_starts_[id + 1] - word_starts_[id]; }
  static char* Copy(char* p, const char* from, size_t size) {
    std::memcpy(p, from, size);
    return p + size;
  }
  // Copy, writing up to kCopySlack bytes more and reading as many beyond
  // from's end.
  static char* CopyShort(char* p, const char* from, size_t size) {
    if (size > kCopySlack) return Copy(p, from, size);
    std::memcpy(p, from, kCopySlack);
    return p + size;
  }
  // Writes up to kFiguresRoom bytes.
  static char* CopyFigures(char* p, const TFigures& figures) {
    std::memcpy(p, figures.text, kFiguresRoom);
    return p + figures.size;
  }
  // The row's words joined by spaces.
  char* Words(const uint32_t* ids, char* p) const {
    for (size_t k = 0; k < n_; ++k) {
      if (k > 0) *p++ = ' ';
      p = CopyShort(p, words_.data() + word_starts_[ids[k]], WordSize(ids[k]));
    }
    return p;
  }
  int32_t RowColumns(const uint32_t* ids) const {
    int32_t columns = int32_t(n_ - 1) * space_columns_;
    for (size_t k = 0; k < n_; ++k) columns += word_columns_[ids[k]];
    return columns;
  }
  // The row's words filling columns_ (cut or padded with spaces).
  char* Aligned(const uint32_t* ids, char* p, std::string& text) const {
    const int32_t columns = RowColumns(ids);
    if (columns <= columns_) {
      p = Words(ids, p);
      std::memset(p, ' ', size_t(columns_ - columns));
      return p + (columns_ - columns);
    }
    size_t size = n_ * (1 + kCopySlack);
    for (size_t k = 0; k < n_; ++k) size += WordSize(ids[k]);
    text.resize(size);
    text.resize(size_t(Words(ids, text.data()) - text.data()));
    const std::string cut = LeftAligned(text, columns_, true);
    return Copy(p, cut.data(), cut.size());
  }
  static char* RightAligned(char* p, int64_t value, int32_t width) {
    char digits[kNumberRoom];
    const size_t size = size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    for (size_t k = size; k < size_t(width); ++k) *p++ = ' ';
    return Copy(p, digits, size);
  }
  // The columns of the widest row, within the shown bounds.
  int32_t WidestRow() const {
    int32_t columns = 4;
    constexpr size_t kPiece = 4096;
    std::vector<uint32_t> ids(kPiece * n_);
    std::vector<int64_t> frequencies(kPiece), texts(kPiece);
    for (size_t begin = 0; begin < rows_.size() && columns < kLongestShownWord; begin += kPiece) {
      const size_t end = std::min(rows_.size(), begin + kPiece);
      rows_.RowsAt(begin, end, ids.data(), frequencies.data(), texts.data());
      for (size_t r = 0; r < end - begin; ++r)
        columns = std::max(columns, RowColumns(&ids[r * n_]));
    }
    return std::min(columns, kLongestShownWord);
  }
  TFigures NumbersOf(int64_t frequency) const {
    const int64_t tokens = rows_.tokens();
    const double percent = tokens > 0 ? 100.0 * double(frequency) / double(tokens) : 0;
    TFigures figures;
    const int size = std::snprintf(figures.text, sizeof figures.text,
                                   tsv_ ? "\t%lld\t%.4f\t" : " %10lld %8.2f%% ",
                                   static_cast<long long>(frequency), percent);
    figures.size = std::min(size_t(std::max(size, 0)), sizeof figures.text - 1);
    return figures;
  }
  const TFigures& Numbers(int64_t frequency, TScratch& s) const {
    if (frequency >= 0 && frequency < kSmallFrequencies) {
      if (s.small_numbers.empty()) s.small_numbers.resize(size_t(kSmallFrequencies));
      TFigures& made = s.small_numbers[size_t(frequency)];
      if (made.size == 0) made = NumbersOf(frequency);
      return made;
    }
    if (frequency != s.large_frequency) {
      s.large_frequency = frequency;
      s.large_numbers = NumbersOf(frequency);
    }
    return s.large_numbers;
  }

  const Word_lists::TWordList& rows_;
  bool tsv_;
  size_t n_;
  std::string words_;                // each word's UTF-8 text or TSV field
  std::vector<size_t> word_starts_;  // by word id, and the end of the last
  std::vector<int32_t> word_columns_;
  int32_t space_columns_ = ColumnsOf(" ");
  int32_t columns_ = 0;  // of the word column, for text
};

// A thread formatting the pieces it is given, one at a time, while the
// calling thread formats and writes others.
class TPieceThread {
 public:
  explicit TPieceThread(const TListLines& lines) : lines_(lines), thread_([this] { Run(); }) {}
  ~TPieceThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  // Requires: no piece asked and not yet taken.
  void Ask(size_t begin, size_t end) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      begin_ = begin;
      end_ = end;
      asked_ = true;
    }
    changed_.notify_all();
  }
  // The piece asked, once formatted, swapped into lines.
  void Take(std::string& lines) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !asked_; });
    if (failure_ != nullptr) std::rethrow_exception(std::exchange(failure_, nullptr));
    std::swap(lines, piece_);
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return asked_ || quit_; });
      if (quit_) return;
      lock.unlock();
      try {
        lines_.Format(begin_, end_, piece_, scratch_);
      } catch (...) {
        failure_ = std::current_exception();
      }
      lock.lock();
      asked_ = false;
      changed_.notify_all();
    }
  }

  const TListLines& lines_;
  TListLines::TScratch scratch_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool asked_ = false;
  bool quit_ = false;
  size_t begin_ = 0;
  size_t end_ = 0;
  std::string piece_;
  std::exception_ptr failure_;
  std::thread thread_;  // last: started once the rest is built
};

void WriteList(std::FILE* out, const Word_lists::TWordList& rows, const TOptions& options) {
  const bool tsv = options.format == TFormat::kTsv;
  const TListLines lines(rows, tsv);
  if (tsv) std::fputs("word\tfrequency\tpercent\ttexts\n", out);
  constexpr size_t kPieceRows = 4096;
  const size_t pieces = (rows.size() + kPieceRows - 1) / kPieceRows;
  auto begin = [&](size_t piece) { return piece * kPieceRows; };
  auto end = [&](size_t piece) { return std::min(rows.size(), (piece + 1) * kPieceRows); };
  const TStopCheck stage;
  TListLines::TScratch scratch;
  std::string piece[2];
  // Odd pieces on a second thread unless one job is asked for, even ones
  // here, written in order; a stop waits for one piece at most.
  std::optional<TPieceThread> second;
  if (options.corpus.jobs > 1 && pieces > 2) {
    second.emplace(lines);
    second->Ask(begin(1), end(1));
  }
  for (size_t p = 0; p < pieces; ++p) {
    if (stage.Stopped()) return;
    std::string& text = piece[p % 2];
    if (second && p % 2 == 1) {
      second->Take(text);
      if (p + 2 < pieces) second->Ask(begin(p + 2), end(p + 2));
    } else {
      lines.Format(begin(p), end(p), text, scratch);
    }
    std::fwrite(text.data(), 1, text.size(), out);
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
  list.jobs = options.corpus.jobs;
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
