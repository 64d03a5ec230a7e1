/*
 * Reads the sample corpus in VT7_CORPUS_DIR afresh on every call and shapes it for the gallery's
 * pages. The text paths and the newest date come straight from the chosen inputs. Word rows and
 * words with their sequences come from word lists built over those inputs, and concordance lines
 * from a concordance run over them. Nothing is kept between calls, so each function chooses the
 * inputs again and rebuilds what it needs. Field and CompareNumbers read the TAB-separated rows
 * that WordRows builds.
 */
#include "Gallery_corpus.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "files/Corpus_input.h"
#include "platform/Unicode_strings.h"
#include "search/Concordance.h"
#include "text/Word_lists.h"

namespace Gallery_corpus {

namespace {

// Chooses the inputs with default corpus options from the single folder VT7_CORPUS_DIR; every
// public function here starts from this call.
std::vector<Corpus_input::TInputFile> Inputs() {
  const Corpus_input::TCorpusOptions corpus;
  return Corpus_input::ChooseInputs({Platform::FromUtf8(VT7_CORPUS_DIR)}, corpus, {});
}

// n is the length of the listed items: 1 gives single words (WordRows) and 2 gives the 2-word
// sequences that WordsAndSequences uses.
std::unique_ptr<Word_lists::TWordList> ListOf(size_t n) {
  Word_lists::TListOptions options;
  options.n = n;
  return Word_lists::WordListOf(Inputs(), Corpus_input::TCorpusOptions{}, options, {});
}

std::u16string Number(int64_t n) { return Platform::FromUtf8(std::to_string(n)); }

}  // namespace

std::vector<std::u16string> TextPaths() {
  std::vector<std::u16string> paths;
  for (const Corpus_input::TInputFile& input : Inputs()) paths.push_back(input.name);
  return paths;
}

double NewestTextDate() {
  double newest = 0;
  // The result starts at 0, so a corpus with no inputs gives 0.
  for (const Corpus_input::TInputFile& input : Inputs()) newest = std::max(newest, input.date);
  return newest;
}

std::vector<TConcordanceLine> ConcordanceLines(const std::u16string& search, bool case_sensitive) {
  std::vector<TConcordanceLine> lines;
  // The concordance reports hits by index into this vector, so the same vector must be kept for
  // looking up file names.
  const std::vector<Corpus_input::TInputFile> inputs = Inputs();
  Concordance::TConcordanceOptions options;
  options.search = search;
  options.case_sensitive = case_sensitive;
  const Corpus_input::TProblemSink quiet;
  Concordance::TConcordance concordance(options, inputs, quiet);
  std::string error;
  // When Prepare fails, the result is empty and the error text is dropped.
  if (!concordance.Prepare(error)) return lines;
  concordance.Run({[&](const Concordance::THit& hit, const Concordance::THitTexts& texts) {
                     const std::u16string left = Platform::FromUtf8(texts.Left(hit));
                     const std::u16string word = Platform::FromUtf8(texts.HitText(hit));
                     TConcordanceLine line;
                     line.text = left + word + Platform::FromUtf8(texts.Right(hit));
                     // Counted from 1 in UTF-16 units: with a left context of 10 units, the hit
                     // starts at unit 11.
                     line.midpoint = static_cast<int32_t>(left.size()) + 1;
                     line.hit_length = static_cast<int32_t>(word.size());
                     line.file = inputs[static_cast<size_t>(hit.file_index)].name;
                     const size_t slash = line.file.find_last_of(u'/');
                     // Only the name after the last '/' is kept, so "x/y/a.txt" becomes "a.txt"; a
                     // name without '/' stays whole.
                     if (slash != std::u16string::npos) line.file.erase(0, slash + 1);
                     line.sentence = hit.sentence;
                     lines.push_back(std::move(line));
                   },
                   {}});
  return lines;
}

std::shared_ptr<Platform::TStringList> WordRows() {
  auto rows = std::make_shared<Platform::TStringList>();
  const auto list = ListOf(1);
  for (size_t row = 0; row < list->size(); ++row) {
    // Each row is "word TAB frequency TAB texts", in the word list's own row order.
    rows->Add(list->Text(row) + u"\t" + Number(list->Frequency(row)) + u"\t" +
              Number(list->Texts(row)));
  }
  return rows;
}

std::vector<TWordAndSequences> WordsAndSequences(size_t how_many) {
  const auto words = ListOf(1);
  const auto pairs = ListOf(2);
  std::vector<TWordAndSequences> result;
  std::map<std::u16string, size_t> place;
  for (size_t row = 0; row < words->size() && result.size() < how_many; ++row) {
    // Only the first how_many words get a slot, and place maps each word to its index in result.
    place[words->Text(row)] = result.size();
    result.push_back(TWordAndSequences{words->Text(row), words->Frequency(row), {}});
  }
  for (size_t row = 0; row < pairs->size(); ++row) {
    // Each 2-word sequence goes to the entry of its first word, in the pair list's order;
    // sequences whose first word is not among those slots are dropped.
    const auto it = place.find(std::u16string(pairs->Word(pairs->WordId(row, 0))));
    if (it != place.end()) {
      result[it->second].sequences.emplace_back(pairs->Text(row), pairs->Frequency(row));
    }
  }
  return result;
}

std::u16string Field(const std::u16string& row, int32_t column) {
  size_t start = 0;
  // Skips `column` TABs. For example, in "the TAB 12 TAB 3", column 1 starts after the first TAB
  // and ends at the second, giving "12"; the last column runs to the end of the row.
  for (int32_t c = 0; c < column; ++c) {
    start = row.find(u'\t', start);
    if (start == std::u16string::npos) return u"";
    ++start;
  }
  const size_t end = row.find(u'\t', start);
  return row.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
}

int32_t CompareNumbers(const std::u16string& a, const std::u16string& b) {
  // atoll stops at the first non-digit, so empty or non-numeric text counts as 0; "9" sorts before
  // "12" here, unlike in text order.
  const long long x = std::atoll(Platform::ToUtf8(a).c_str());
  const long long y = std::atoll(Platform::ToUtf8(b).c_str());
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace Gallery_corpus
