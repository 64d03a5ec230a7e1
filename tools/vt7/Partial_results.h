// Partial results: what concord, wordlist and ngrams found in one shard of
// a corpus, saved with --partial for vt7 merge, which adds shards up into
// exactly what one run over all their texts writes. Everything in a
// partial is per text (counts, hit numbers, n-gram windows start afresh
// with each text), so shards are runs of whole texts, and a partial holds
// all a run would write before any limit or order is applied: every list
// entry (--min-freq and --min-len apply when writing), and every kept hit
// in the order read, with its sort keys (sorting follows the merge).
//
// File layout (little-endian), saved as the suite saves results:
//   0   TCheckSignature, 57 bytes: the command's tool and list kind (the
//       concordancer's "Concordance32"; the lister's and the n-gram tool's
//       word list); infosize holds the body's size modulo 2^32
//   57  uint32 My4Checksum of the body, which zero bytes pad to whole words
//   61  "vt7part" and a zero byte: a partial, not a saved result
//   69  uint64 the body's size
//   77  body:
//       int32 version (1), int32 kind (0 list, 1 counts, 2 hits);
//       settings: int32 count, each name and value (string encoding);
//       texts: int32 count, each name;
//       list: int32 n (1..8), int64 texts read, int64 tokens, the words as
//         int64 units and the units, int32 word count and each word's end
//         (uint64), int64 entry count, then per entry n uint32 word
//         numbers, int64 frequency, int32 texts;
//       counts and hits: int64 texts, words, sentences, paragraphs; int32
//         count, each search word typed (string encoding) and int64 hits;
//         int32 count and each search word by search number;
//       hits: int32 sort keys (0..3), int64 count, then per hit int64
//         offset, eleven int32 (file, search number, length, word,
//         sentence, sentence position, paragraph, heading, section,
//         context start, context length), and its texts (left, hit,
//         right, each sort key) as int32 bytes and the UTF-8 bytes.
// The string encoding is int32 UTF-16 units, then the units.
//
// Reading trusts nothing: counts are checked against the bytes left,
// numbers against what they refer to, and a file cut short or changed
// (its size or checksum) is refused with a message naming it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Command_line.h"
#include "search/Concordance.h"
#include "text/Word_lists.h"

namespace vt7 {

enum class TPartialKind : int32_t { kList = 0, kCounts = 1, kHits = 2 };

// One setting that the shards of a merge must share: an option name as
// typed ("--horizon") or, for what is not an option, a plain name
// ("command", "search", "abbreviations"); flags have the value "".
struct TSetting {
  std::string name;
  std::string value;
  bool operator==(const TSetting&) const = default;
};

struct TPartial {
  TPartialKind kind = TPartialKind::kList;
  std::vector<TSetting> settings;
  std::vector<std::u16string> file_names;  // the texts read, in order
  // Lists: the counts; of the totals, only the texts read.
  Word_lists::TCountedList list;
  // Concordances: totals, hits per search word in the order written, the
  // search words by search number, and the kept hits in the order read
  // (file numbers index file_names).
  Concordance::TTextTotals totals;
  std::vector<std::pair<std::u16string, int64_t>> counts;
  std::vector<std::u16string> search_words;
  int32_t sort_keys = 0;
  std::vector<THit> hits;
  THitTexts texts;
};

// The settings of a run that decide its partial result, in a fixed order,
// each as the option that gives it; OptionsFromSettings parses them back
// (abbreviations excepted, which follow the language). Requires: a
// concord, wordlist or ngrams command line.
std::vector<TSetting> SettingsOf(const TOptions& options);
bool OptionsFromSettings(const std::vector<TSetting>& settings, TOptions& options,
                         std::string& error);

// The partial results of a concordance that kept its hits (or, with
// --count, only counted) and of a counted list, over the texts named.
TPartial ConcordancePartial(const TOptions& options, std::vector<std::u16string> file_names,
                            Concordance::TConcordance& concordance);
TPartial ListPartial(const TOptions& options, std::vector<std::u16string> file_names,
                     Word_lists::TCountedList list, int64_t texts_read);

// True, or false with the reason, which names the file.
bool SavePartial(const std::u16string& file_name, const TPartial& partial, std::u16string& problem);
bool LoadPartial(const std::u16string& file_name, TPartial& partial, std::u16string& problem);

}  // namespace vt7
