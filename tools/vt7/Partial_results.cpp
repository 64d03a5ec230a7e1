/*
 * Turns a run's results into a partial result file and back, and rebuilds command-line options
 * from the settings such a file carries. ConcordancePartial and ListPartial capture a run together
 * with SettingsOf's description of its options. SavePartial serialises it with Body into raw
 * native-order bytes padded to 32-bit words, and writes signature, checksum, magic, body size and
 * body. LoadPartial checks each of those in turn before ReadBody parses the body with TBodyReader,
 * which bounds every count by the bytes left. The first setting must be the command, since both
 * SavePartial and LoadPartial read it to choose the signature kind.
 */
#include "Partial_results.h"

#include <cstring>
#include <limits>

#include "core/Bare_assemb.h"
#include "files/File_utils_checksum.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_result_kinds.h"

namespace vt7 {

namespace {

using Wdef::list_type;

constexpr char kMagic[8] = {'v', 't', '7', 'p', 'a', 'r', 't', 0};
// Written first in the body; a partial of any other version is refused with its own message.
constexpr int32_t kVersion = 2;  // 2: hits carry a web page's extras
constexpr int64_t kMostTallied = int64_t(1) << 48;
// File layout: the signature, a 4-byte checksum, the 8-byte magic at kMagicAt, an 8-byte body
// size, then the body at kBodyStart.
constexpr int64_t kMagicAt = int64_t(Wdef::kSignatureSize) + 4;
constexpr int64_t kBodyStart = kMagicAt + int64_t(sizeof kMagic) + 8;
// The longest name, value or file name a reader accepts, in UTF-16 units; it bounds what one
// Text() can allocate.
constexpr int32_t kLongestSetting = 1 << 20;  // units of a name, value or file name
// A lower bound on one hit's bytes: its 8-byte offset, eleven 32-bit fields and three length
// prefixes. It is used only to bound the hit count.
constexpr int64_t kHitBytesAtLeast = 8 + 11 * 4 + 3 * 4;

// ---- Settings

std::string Number(int64_t v) { return std::to_string(v); }

// Sort keys as one comma-separated setting, e.g. a descending left key on word 3 followed by the
// hit gives "L3:desc,hit".
std::string SortKeysText(const std::vector<TSortKey>& keys) {
  std::string text;
  for (const TSortKey& key : keys) {
    if (!text.empty()) text += ',';
    switch (key.kind) {
      case TSortKey::kLeft:
        text += "L" + Number(key.word);
        break;
      case TSortKey::kRight:
        text += "R" + Number(key.word);
        break;
      case TSortKey::kHit:
        text += "hit";
        break;
      case TSortKey::kFile:
        text += "file";
        break;
      case TSortKey::kPosition:
        text += "pos";
        break;
    }
    if (key.descending) text += ":desc";
  }
  return text;
}

std::string ParagraphsText(TParagraphRule rule) {
  switch (rule) {
    case TParagraphRule::kAtLineBreaks:
      return "lines";
    case TParagraphRule::kAtBlankLines:
      return "blank";
    default:
      return "auto";
  }
}

// The tool and list kind whose signature heads a command's partials.
struct TSignatureKind {
  TCommand command;
  My_types_mini::tool_type tool;
  list_type list;
};
// kNames in KindOfCommand must stay in this table's order, since it returns the entry at the
// name's index.
constexpr TSignatureKind kSignatureKinds[] = {
    {TCommand::kConcord, My_types_mini::tt_kwicer, list_type::lt_concordance_list},
    {TCommand::kWordlist, My_types_mini::tt_lister, list_type::lt_word_list},
    {TCommand::kNgrams, My_types_mini::tt_ngrammer, list_type::lt_word_list},
};

const TSignatureKind* KindOfCommand(const std::string& command) {
  static const char* const kNames[] = {"concord", "wordlist", "ngrams"};
  for (size_t i = 0; i < 3; ++i)
    if (command == kNames[i]) return &kSignatureKinds[i];
  return nullptr;
}

// Any command other than concord and wordlist is named ngrams.
std::string CommandName(TCommand command) {
  return command == TCommand::kConcord    ? "concord"
         : command == TCommand::kWordlist ? "wordlist"
                                          : "ngrams";
}

// ---- Writing the body

class TBodyWriter {
 public:
  // Values are copied as raw memory in the machine's byte order, and TBodyReader reads them back
  // the same way.
  void I32(int32_t v) { Raw(&v, 4); }
  void I64(int64_t v) { Raw(&v, 8); }
  void U32(uint32_t v) { Raw(&v, 4); }
  void U64(uint64_t v) { Raw(&v, 8); }
  // A length in UTF-16 units, then two bytes per unit.
  void Text(std::u16string_view s) {
    if (s.size() > size_t(std::numeric_limits<int32_t>::max()))
      throw Platform::Exception(u"a text too long for a partial result");
    I32(int32_t(s.size()));
    Raw(s.data(), s.size() * 2);
  }
  void Utf8(std::string_view s) {
    I32(int32_t(s.size()));  // hit texts are far shorter than 2 GB
    Raw(s.data(), s.size());
  }
  void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
  std::string bytes;
};

// List body: n, texts read, tokens, the word texts' units, the word ends, then each entry's n word
// numbers, frequency and texts count. ReadList reads them in the same order.
void WriteList(TBodyWriter& w, const TPartial& p) {
  const Word_lists::TCountedList& list = p.list;
  w.I32(list.n);
  w.I64(p.totals.texts);
  w.I64(list.tokens);
  w.I64(int64_t(list.word_units.size()));
  w.Raw(list.word_units.data(), list.word_units.size() * 2);
  w.I32(int32_t(list.word_ends.size()));
  for (uint64_t end : list.word_ends) w.U64(end);
  w.I64(int64_t(list.frequencies.size()));
  const size_t n = size_t(list.n);
  for (size_t e = 0; e < list.frequencies.size(); ++e) {
    for (size_t k = 0; k < n; ++k) w.U32(list.keys[e * n + k]);
    w.I64(list.frequencies[e]);
    w.I32(list.texts[e]);
  }
}

// Concordance body: four totals, the counts and the search words. Hit partials add the sort key
// count, then each hit's offset, eleven fields and 4 + sort_keys texts.
void WriteConcordance(TBodyWriter& w, const TPartial& p) {
  for (int64_t v : {p.totals.texts, p.totals.words, p.totals.sentences, p.totals.paragraphs})
    w.I64(v);
  w.I32(int32_t(p.counts.size()));
  for (const auto& [typed, hits] : p.counts) {
    w.Text(typed);
    w.I64(hits);
  }
  w.I32(int32_t(p.search_words.size()));
  for (const std::u16string& word : p.search_words) w.Text(word);
  if (p.kind != TPartialKind::kHits) return;
  w.I32(p.sort_keys);
  w.I64(int64_t(p.hits.size()));
  for (const THit& h : p.hits) {
    w.I64(h.offset);
    for (int32_t v : {h.file_index, h.search_number, h.length, h.word, h.sentence, h.sentence_word,
                      h.paragraph, h.heading, h.section, h.context_start, h.context_length})
      w.I32(v);
    w.Utf8(p.texts.Left(h));
    w.Utf8(p.texts.HitText(h));
    w.Utf8(p.texts.Right(h));
    for (int32_t k = 0; k < p.sort_keys; ++k) w.Utf8(p.texts.Key(h, k));
    w.Utf8(p.texts.PageExtras(h));
  }
}

// Version, kind, settings (as UTF-16 texts) and file names come before the kind's own part.
std::string Body(const TPartial& p) {
  TBodyWriter w;
  w.I32(kVersion);
  w.I32(int32_t(p.kind));
  w.I32(int32_t(p.settings.size()));
  for (const TSetting& s : p.settings) {
    w.Text(Platform::FromUtf8(s.name));
    w.Text(Platform::FromUtf8(s.value));
  }
  w.I32(int32_t(p.file_names.size()));
  for (const std::u16string& name : p.file_names) w.Text(name);
  if (p.kind == TPartialKind::kList)
    WriteList(w, p);
  else
    WriteConcordance(w, p);
  // The checksum sums whole 32-bit words: padding makes every byte count.
  while (w.bytes.size() % 4 != 0) w.bytes.push_back(0);
  return std::move(w.bytes);
}

// The wrapping sum of the body's words, taken in blocks that My4Checksum's
// int count can hold.
uint32_t ChecksumOf(const uint8_t* data, uint64_t size) {
  // Blocks are 2^30 bytes, a multiple of 4, so each block starts on a word of the padded body and
  // its size fits an int. The block sums wrap modulo 2^32.
  constexpr uint64_t kBlock = uint64_t(1) << 30;
  uint32_t sum = 0;
  for (uint64_t at = 0; at < size; at += kBlock)
    sum += Bare_assemb::My4Checksum(data + at, int(std::min(kBlock, size - at)));
  return sum;
}

// ---- Reading the body

// Reads the body; every failure is a Platform::Exception saying what is
// wrong.
class TBodyReader {
 public:
  TBodyReader(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}
  int32_t I32() { return Value<int32_t>(); }
  int64_t I64() { return Value<int64_t>(); }
  uint32_t U32() { return Value<uint32_t>(); }
  uint64_t U64() { return Value<uint64_t>(); }
  // A number of words, hits or texts: no corpus has 2^48 of anything, and
  // below that the sums of any merge of up to 2^15 partials stay exact.
  int64_t Tally() {
    const int64_t n = I64();
    if (n < 0 || n > kMostTallied) Damaged();
    return n;
  }
  // A count of items of at least `each` bytes that the bytes left can hold.
  int64_t Count(int64_t n, uint64_t each) {
    // Each of n items takes at least `each` bytes, so n may not exceed the bytes left divided by
    // each. With 4000 bytes left and 8 per item, 1000 items is damage. This bounds every reserve
    // and loop before anything is allocated.
    if (n < 0 || uint64_t(n) > Left() / each) Damaged();
    return n;
  }
  std::u16string Text() {
    const int64_t n = Count(I32(), 2);
    // Beyond the count check, a text is capped at kLongestSetting units.
    if (n > kLongestSetting) Damaged();
    std::u16string s(size_t(n), u'\0');
    Raw(s.data(), size_t(n) * 2);
    return s;
  }
  std::string_view Utf8() {
    const int64_t n = Count(I32(), 1);
    // The view points into the body's bytes and is valid only while they are.
    const std::string_view s(reinterpret_cast<const char*>(data_ + at_), size_t(n));
    at_ += uint64_t(n);
    return s;
  }
  void Raw(void* p, size_t n) {
    if (n > Left()) Damaged();
    if (n > 0) std::memcpy(p, data_ + at_, n);
    at_ += n;
  }
  uint64_t Left() const { return size_ - at_; }
  [[noreturn]] static void Damaged() {
    throw Platform::Exception(u"damaged (its contents do not hold together)");
  }

 private:
  template <typename T>
  T Value() {
    T v;
    // Read through memcpy, so values need no alignment in the body.
    Raw(&v, sizeof v);
    return v;
  }
  const uint8_t* data_;
  uint64_t size_;
  uint64_t at_ = 0;
};

void ReadList(TBodyReader& r, TPartial& p) {
  Word_lists::TCountedList& list = p.list;
  list.n = r.I32();
  if (list.n < 1 || list.n > 8) TBodyReader::Damaged();
  p.totals.texts = r.Tally();
  list.tokens = r.Tally();
  const int64_t units = r.Count(r.I64(), 2);
  list.word_units.resize(size_t(units));
  r.Raw(list.word_units.data(), size_t(units) * 2);
  const int64_t words = r.Count(r.I32(), 8);
  // Word ends must not decrease and must stay within the units, so each word is a valid slice of
  // word_units.
  uint64_t last = 0;
  for (int64_t i = 0; i < words; ++i) {
    const uint64_t end = r.U64();
    if (end < last || end > uint64_t(units)) TBodyReader::Damaged();
    list.word_ends.push_back(last = end);
  }
  const size_t n = size_t(list.n);
  // Each entry takes 4 bytes per word number, plus 8 for its frequency and 4 for its texts.
  const int64_t entries = r.Count(r.I64(), 4 * n + 12);
  list.keys.reserve(size_t(entries) * n);
  for (int64_t e = 0; e < entries; ++e) {
    for (size_t k = 0; k < n; ++k) {
      const uint32_t id = r.U32();
      // Every word number must name a word read above.
      if (id >= uint64_t(words)) TBodyReader::Damaged();
      list.keys.push_back(id);
    }
    const int64_t frequency = r.Tally();
    const int32_t texts = r.I32();
    // An entry occurs at least once and in at least one text, and in no more texts than its
    // frequency or than the partial read.
    if (frequency < 1 || texts < 1 || texts > frequency || texts > p.totals.texts)
      TBodyReader::Damaged();
    list.frequencies.push_back(frequency);
    list.texts.push_back(texts);
  }
}

void ReadHit(TBodyReader& r, TPartial& p) {
  THit h;
  h.offset = r.I64();
  for (int32_t* v :
       {&h.file_index, &h.search_number, &h.length, &h.word, &h.sentence, &h.sentence_word,
        &h.paragraph, &h.heading, &h.section, &h.context_start, &h.context_length})
    *v = r.I32();
  // File and search numbers must index the lists read before, which ReadBody and ReadConcordance
  // fill first.
  if (h.file_index < 0 || size_t(h.file_index) >= p.file_names.size() || h.search_number < 0 ||
      size_t(h.search_number) >= p.search_words.size() || h.offset < 0 || h.length < 0)
    TBodyReader::Damaged();
  int64_t units = 0;
  // Left, hit, right, the sort keys, then a web page's extras.
  for (int32_t k = 0; k < 4 + p.sort_keys; ++k) {
    const std::string_view text = r.Utf8();
    if (text.size() > std::numeric_limits<uint32_t>::max()) TBodyReader::Damaged();
    const uint64_t at = p.texts.Append(text);
    if (k == 0) h.text_at = at;
    // sizes holds left, hit and right at 0 to 2, the sort keys from 3, and the page extras always
    // at 6. With one sort key, k = 4 goes to 6.
    h.sizes[k < 3 + p.sort_keys ? k : 6] = uint32_t(text.size());
    // Left, hit and right are measured in UTF-16 units, and only when there is a context word to
    // check against them.
    if (k < 3 && h.context_start != -1) units += int64_t(Platform::FromUtf8(text).size());
  }
  // A context word lies within the hit's texts, or there is none.
  if (h.context_start != -1 && (h.context_start < 0 || h.context_length < 0 ||
                                int64_t(h.context_start) + h.context_length > units))
    TBodyReader::Damaged();
  p.hits.push_back(h);
}

void ReadConcordance(TBodyReader& r, TPartial& p) {
  for (int64_t* v : {&p.totals.texts, &p.totals.words, &p.totals.sentences, &p.totals.paragraphs})
    *v = r.Tally();
  // A count takes at least 12 bytes: its text's length prefix and its 8-byte tally.
  const int64_t counts = r.Count(r.I32(), 12);
  for (int64_t i = 0; i < counts; ++i) {
    std::u16string typed = r.Text();
    const int64_t hits = r.Tally();
    p.counts.emplace_back(std::move(typed), hits);
  }
  const int64_t words = r.Count(r.I32(), 4);
  for (int64_t i = 0; i < words; ++i) p.search_words.push_back(r.Text());
  if (p.kind != TPartialKind::kHits) return;
  p.sort_keys = r.I32();
  // At most three sort keys, which fill slots 3 to 5 of a hit's sizes.
  if (p.sort_keys < 0 || p.sort_keys > 3) TBodyReader::Damaged();
  const int64_t hits = r.Count(r.I64(), kHitBytesAtLeast);
  p.hits.reserve(size_t(hits));
  for (int64_t i = 0; i < hits; ++i) ReadHit(r, p);
}

void ReadBody(TBodyReader& r, TPartial& p) {
  if (r.I32() != kVersion)
    throw Platform::Exception(u"a partial result of a version this program does not know");
  const int32_t kind = r.I32();
  if (kind < 0 || kind > 2) TBodyReader::Damaged();
  p.kind = TPartialKind(kind);
  // Each setting is two texts, hence at least 8 bytes. Names and values are stored as UTF-16 and
  // kept as UTF-8.
  const int64_t settings = r.Count(r.I32(), 8);
  for (int64_t i = 0; i < settings; ++i) {
    TSetting s;
    s.name = Platform::ToUtf8(r.Text());
    s.value = Platform::ToUtf8(r.Text());
    p.settings.push_back(std::move(s));
  }
  const int64_t files = r.Count(r.I32(), 4);
  for (int64_t i = 0; i < files; ++i) p.file_names.push_back(r.Text());
  if (p.kind == TPartialKind::kList)
    ReadList(r, p);
  else
    ReadConcordance(r, p);
  // What follows is the padding to whole words.
  if (r.Left() >= 4) TBodyReader::Damaged();
}

}  // namespace

std::vector<TSetting> SettingsOf(const TOptions& o) {
  std::vector<TSetting> s;
  // Settings are kept in the order added, command first. TPartialMerger treats a change of order
  // as a difference.
  auto add = [&](const char* name, std::string value) { s.push_back({name, std::move(value)}); };
  // Flags appear only when on, with an empty value.
  auto flag = [&](const char* name, bool on) {
    if (on) add(name, "");
  };
  const std::string command = CommandName(o.command);
  add("command", command);
  if (o.command == TCommand::kConcord) {
    add("search", Platform::ToUtf8(o.search));
    if (!o.context_words.empty()) add("--context", Platform::ToUtf8(o.context_words));
    if (!o.exclusion_words.empty()) add("--exclude", Platform::ToUtf8(o.exclusion_words));
    add("--horizon", Number(o.horizon_left) + "," + Number(o.horizon_right));
    if (o.max_per_word > 0) add("--max", Number(o.max_per_word));
    if (!o.sort_keys.empty()) add("--sort", SortKeysText(o.sort_keys));
    if (!o.count_only) add("--width", Number(o.width));  // it decides the contexts kept
    flag("--count", o.count_only);
  } else {
    add("--min-freq", Number(o.min_frequency));
    if (o.command == TCommand::kWordlist) add("--min-len", Number(o.min_length));
    if (o.command == TCommand::kNgrams) add("-n", Number(o.n));
    add("--sort", o.sort_alphabetically ? "alpha" : "freq");
  }
  flag("--case-sensitive", o.case_sensitive);
  const TCorpusOptions& c = o.corpus;
  if (c.code_page != 0) add("--codepage", Number(c.code_page));
  add("--lang", Number(c.lcid));
  flag("--no-normalise", !c.normalise);
  add("--paragraphs", ParagraphsText(c.segments.paragraphs));
  // --tags holds the opening and closing tag characters as a two-unit text.
  if (c.segments.tag_open != 0)
    add("--tags", Platform::ToUtf8(std::u16string{c.segments.tag_open, c.segments.tag_close}));
  add("--max-tag-length", Number(c.segments.max_tag_length));
  // The abbreviations come from the ICU data of the machine that read.
  std::u16string abbreviations;
  for (const std::u16string& a : c.segments.abbreviations) abbreviations += a + u" ";
  // Always present, possibly empty; OptionsFromSettings adds --no-abbreviations when it is empty.
  add("abbreviations", Platform::ToUtf8(abbreviations));
  return s;
}

bool OptionsFromSettings(const std::vector<TSetting>& settings, TOptions& options,
                         std::string& error) {
  std::string command, search;
  std::vector<std::string> given;
  bool abbreviations = false;
  // Names starting with "-" become arguments, followed by their value when it is not empty.
  // Command, search and abbreviations are taken apart, and any other name fails.
  for (const TSetting& s : settings) {
    if (s.name == "command") {
      command = s.value;
    } else if (s.name == "search") {
      search = s.value;
    } else if (s.name == "abbreviations") {
      abbreviations = !s.value.empty();
    } else if (s.name.starts_with("-")) {
      given.push_back(s.name);
      if (!s.value.empty()) given.push_back(s.value);
    } else {
      error = "an unknown setting \"" + s.name + "\"";
      return false;
    }
  }
  if (KindOfCommand(command) == nullptr) {
    error = "no command that saves partial results among the settings";
    return false;
  }
  std::vector<std::string> args = {"vt7", command};
  args.insert(args.end(), given.begin(), given.end());
  if (!abbreviations) args.push_back("--no-abbreviations");
  // The search goes after "--", so a search starting with '-' is not read as an option. E.g.
  // {command: concord, search: -ing, --max: 5} gives "vt7 concord --max 5 --no-abbreviations --
  // -ing".
  if (command == "concord") args.insert(args.end(), {"--", search});
  std::vector<char*> argv;
  // argv points into args, which lives until ParseCommandLine returns.
  for (std::string& a : args) argv.push_back(a.data());
  return ParseCommandLine(int(argv.size()), argv.data(), options, error);
}

TPartial ConcordancePartial(const TOptions& options, std::vector<std::u16string> file_names,
                            Concordance::TConcordance& concordance) {
  TPartial p;
  // --count gives a counts-only partial: totals, counts and search words, with no hits.
  p.kind = options.count_only ? TPartialKind::kCounts : TPartialKind::kHits;
  p.settings = SettingsOf(options);
  p.file_names = std::move(file_names);
  p.totals = concordance.Totals();
  for (const Concordance::TConcordance::TWordCount& c : concordance.Counts())
    p.counts.emplace_back(c.typed, c.hits);
  p.search_words = concordance.SearchWordTexts();
  if (options.count_only) return p;
  p.sort_keys = int32_t(options.sort_keys.size());
  // In the order read: the hits were kept, not yet sorted.
  const THitList& kept = concordance.Kept();
  const THitTexts& texts = concordance.Texts();
  p.hits.reserve(size_t(kept.Count()));
  for (int32_t i = 0; i < kept.Count(); ++i) {
    const THit& kept_hit = kept.Items(i)->hit;
    THit h = kept_hit;
    // Texts are copied in the order AddConcordance and WriteConcordance expect; text_at marks the
    // left context.
    h.text_at = p.texts.Append(texts.Left(kept_hit));
    for (std::string_view piece : {texts.HitText(kept_hit), texts.Right(kept_hit)})
      p.texts.Append(piece);
    for (int32_t k = 0; k < p.sort_keys; ++k) p.texts.Append(texts.Key(kept_hit, k));
    p.texts.Append(texts.PageExtras(kept_hit));
    p.hits.push_back(h);
  }
  return p;
}

TPartial ListPartial(const TOptions& options, std::vector<std::u16string> file_names,
                     Word_lists::TCountedList list, int64_t texts_read) {
  TPartial p;
  p.kind = TPartialKind::kList;
  p.settings = SettingsOf(options);
  p.file_names = std::move(file_names);
  p.list = std::move(list);
  p.totals.texts = texts_read;
  return p;
}

bool SavePartial(const std::u16string& file_name, const TPartial& partial,
                 std::u16string& problem) {
  try {
    // Body and checksum are built before the file is opened, so a text too long to store fails
    // before writing begins.
    const std::string body = Body(partial);
    const uint32_t checksum =
        ChecksumOf(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    // The first setting's value, the command, picks the tool and list kind of the signature.
    const TSignatureKind* kind =
        partial.settings.empty() ? nullptr : KindOfCommand(partial.settings.front().value);
    if (kind == nullptr) throw Platform::Exception(u"a partial result of no command");
    // Written beside an old file and renamed over it at the end.
    File_utils::TMyCheckSumFileStream file(file_name, Platform::kReplaceFile);
    Wdef::TCheckSignature signature{};
    signature.infosize = int32_t(uint32_t(body.size()));
    // Written in the order LoadPartial checks: signature, checksum, magic, body size; the body
    // follows.
    if (!Wdef::DiskSignatureISOKForToolAndList(signature, kind->tool, kind->list, file,
                                               Wdef::TWriteOrRead::writing) ||
        !Platform::WriteValue(file, checksum) ||
        file.Write(kMagic, sizeof kMagic) != sizeof kMagic ||
        !Platform::WriteValue(file, uint64_t(body.size())))
      throw Platform::EWriteError();
    file.WriteBuffer(body.data(), body.size());
    // Nothing counts as saved until Commit succeeds.
    if (!file.Commit()) throw Platform::EWriteError();
    return true;
  } catch (const Platform::Exception& e) {
    problem = file_name + u": cannot save the partial result: " + e.Message();
    return false;
  }
}

// ReadBody appends to partial's lists, so partial should be passed empty. On failure it may hold
// what was read before the error.
bool LoadPartial(const std::u16string& file_name, TPartial& partial, std::u16string& problem) {
  try {
    Platform::TMemoryStream file;
    file.LoadFromFile(file_name);
    bool signed_as_partial = false;
    // The signature may match any of the three command kinds; the position is reset for each try.
    for (const TSignatureKind& kind : kSignatureKinds) {
      Wdef::TCheckSignature signature{};
      file.SetPosition(0);
      if (Wdef::DiskSignatureISOKForToolAndList(signature, kind.tool, kind.list, file,
                                                Wdef::TWriteOrRead::reading))
        signed_as_partial = true;
    }
    if (!signed_as_partial) {
      problem = file_name + u": not a partial result (its signature is not a concordance's " +
                u"or a word list's)";
      return false;
    }
    if (file.Size() < kBodyStart) {
      problem = file_name + u": cut short (in its header)";
      return false;
    }
    uint32_t stored = 0;
    uint64_t body_size = 0;
    file.SetPosition(int64_t(Wdef::kSignatureSize));
    // The checksum sits right after the signature. The magic is then compared in memory rather
    // than read.
    Platform::ReadValue(file, stored);
    if (std::memcmp(file.Memory() + kMagicAt, kMagic, sizeof kMagic) != 0) {
      problem = file_name + u": not a partial result (a saved result of another kind)";
      return false;
    }
    file.SetPosition(kMagicAt + int64_t(sizeof kMagic));
    Platform::ReadValue(file, body_size);
    const uint64_t present = uint64_t(file.Size() - kBodyStart);
    // A shorter file is reported with both sizes. One longer than declared, or a size that is not
    // a multiple of 4, fails as damage below.
    if (present < body_size) {
      problem = file_name + u": cut short (" + Platform::FromUtf8(Number(int64_t(present))) +
                u" of its " + Platform::FromUtf8(Number(int64_t(body_size))) + u" bytes are there)";
      return false;
    }
    const uint8_t* body = file.Memory() + kBodyStart;
    if (present != body_size || body_size % 4 != 0 || ChecksumOf(body, body_size) != stored) {
      problem = file_name + u": damaged (its checksum does not match its contents)";
      return false;
    }
    TBodyReader reader(body, body_size);
    ReadBody(reader, partial);
    const TSignatureKind* kind =
        partial.settings.empty() ? nullptr : KindOfCommand(partial.settings.front().value);
    // The settings must start with a known command. A concordance command must go with a
    // concordance kind, and a word list or n-gram command with a list.
    if (kind == nullptr || partial.settings.front().name != "command" ||
        (kind->command == TCommand::kConcord) != (partial.kind != TPartialKind::kList))
      TBodyReader::Damaged();
    return true;
  } catch (const Platform::Exception& e) {
    problem = file_name + u": cannot read the partial result: " + e.Message();
    return false;
  }
}

}  // namespace vt7
