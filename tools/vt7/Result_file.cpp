/*
 * Saves a concordance's search line, search words, file names and hits, each hit with its left,
 * hit and right texts, to one checksummed file, and loads them back. SaveConcordance writes the
 * body first at kBodyStart, pads it and takes its checksum, and only then writes the signature and
 * checksum in front of it. LoadConcordance checks the signature, checksum and size before ReadBody
 * parses anything. WriteBody and ReadBody must keep the same field order. Each public function's
 * catch turns a Platform::Exception into the problem text.
 */
#include "Result_file.h"

#include "containers/Useful_classes_base.h"
#include "files/File_utils_checksum.h"
#include "platform/Exception.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_result_kinds.h"

namespace vt7 {

namespace {

using Platform::TStream;
using Wdef::list_type;

constexpr int32_t kVersion = 1;
// The body begins after the signature and the 4-byte checksum that follows it.
constexpr int64_t kBodyStart = int64_t(Wdef::kSignatureSize) + 4;
// 1 << 20 is 1,048,576 UTF-16 units, the limit in both directions.
constexpr int32_t kLongestText = 1 << 20;
// The fewest bytes one hit can take, 64 in all: the 8-byte offset, eleven 4-byte integers, and at
// least 4 bytes for each of its three texts.
constexpr int64_t kHitBytesAtLeast = 8 + 11 * 4 + 3 * 4;

void WriteInt32(TStream& s, int32_t v) {
  if (!Platform::WriteValue(s, v)) throw Platform::EWriteError();
}
void WriteInt64(TStream& s, int64_t v) {
  if (!Platform::WriteValue(s, v)) throw Platform::EWriteError();
}
int32_t ReadInt32(TStream& s) {
  int32_t v = 0;
  if (!Platform::ReadValue(s, v)) throw Platform::EReadError();
  return v;
}
int64_t ReadInt64(TStream& s) {
  int64_t v = 0;
  if (!Platform::ReadValue(s, v)) throw Platform::EReadError();
  return v;
}
// A text no longer than the reader takes back; a longer one is refused,
// never cut.
void WriteText(TStream& s, const std::u16string& text) {
  if (text.size() > size_t(kLongestText))
    throw Platform::Exception(u"a text longer than the 1,048,576 units a saved concordance holds");
  Useful_classes::WriteAString(s, text);
}
std::u16string ReadText(TStream& s) {
  bool complete = false;
  std::u16string text = Useful_classes::ReadAString(s, kLongestText, complete);
  if (!complete) throw Platform::EReadError();
  return text;
}
// A count that the bytes left can hold, each item taking at least `each`.
int32_t ReadCount(TStream& s, int64_t each) {
  const int32_t n = ReadInt32(s);
  // The product is taken in 64 bits, so a count near 2^31 cannot overflow. For example, a claimed
  // 1,000,000 hits with 6,400 bytes left is refused before anything is reserved.
  if (n < 0 || int64_t(n) * each > s.Size() - s.Position()) throw Platform::EReadError();
  return n;
}

void WriteBody(TStream& s, const std::u16string& search_line,
               Search_engines::TSearchWordItems& words, const std::vector<std::u16string>& names,
               const THitList& hits, const THitTexts& texts) {
  WriteInt32(s, kVersion);
  WriteText(s, search_line);
  if (!words.SaveToStream(s)) throw Platform::EWriteError();
  WriteInt32(s, int32_t(names.size()));
  for (const std::u16string& name : names) WriteText(s, name);
  WriteInt32(s, hits.Count());
  for (int32_t i = 0; i < hits.Count(); ++i) {
    const THit& h = hits.Items(i)->hit;
    WriteInt64(s, h.offset);
    // Eleven int32 fields, in an order that ReadBody repeats exactly.
    for (int32_t v : {h.file_index, h.search_number, h.length, h.word, h.sentence, h.sentence_word,
                      h.paragraph, h.heading, h.section, h.context_start, h.context_length})
      WriteInt32(s, v);
    // Each text is converted from UTF-8 to UTF-16 and goes through WriteText, so a text over the
    // length limit ends the save.
    for (std::string_view text : {texts.Left(h), texts.HitText(h), texts.Right(h)})
      WriteText(s, Platform::FromUtf8(text));
  }
}

void ReadBody(TStream& s, TSavedConcordance& saved) {
  if (ReadInt32(s) != kVersion) throw Platform::Exception(u"a format this program does not know");
  saved.search_line = ReadText(s);
  saved.words =
      std::make_unique<Search_engines::TSearchWordItems>(Wdef::TIgnore_tag_type{}, 0, true);
  if (!saved.words->ReadFromStream(s)) throw Platform::EReadError();
  // Each name takes at least 4 bytes, which bounds the file count.
  const int32_t files = ReadCount(s, 4);
  for (int32_t i = 0; i < files; ++i) saved.file_names.push_back(ReadText(s));
  const int32_t hits = ReadCount(s, kHitBytesAtLeast);
  saved.hits.reserve(size_t(hits));
  for (int32_t i = 0; i < hits; ++i) {
    THit h;
    h.offset = ReadInt64(s);
    for (int32_t* v :
         {&h.file_index, &h.search_number, &h.length, &h.word, &h.sentence, &h.sentence_word,
          &h.paragraph, &h.heading, &h.section, &h.context_start, &h.context_length})
      *v = ReadInt32(s);
    // Each index is checked, so that no loaded hit points past the file names or the search words.
    if (h.file_index < 0 || h.file_index >= files || h.search_number < 0 ||
        h.search_number >= saved.words->Count())
      throw Platform::Exception(u"a hit refers to a file or search word that is not there");
    // The three texts are appended to saved.texts in turn. text_at keeps only the first one's
    // position, the left text's, and sizes keeps each one's length in UTF-8 bytes.
    for (int k = 0; k < 3; ++k) {
      const std::string text = Platform::ToUtf8(ReadText(s));
      const uint64_t at = saved.texts.Append(text);
      if (k == 0) h.text_at = at;
      h.sizes[k] = uint32_t(text.size());
    }
    saved.hits.push_back(h);
  }
}

}  // namespace

bool SaveConcordance(const std::u16string& file_name, const std::u16string& search_line,
                     Search_engines::TSearchWordItems& words,
                     const std::vector<std::u16string>& file_names, const THitList& hits,
                     const THitTexts& texts, std::u16string& problem) {
  try {
    // Written beside the old file and renamed over it at the end: a failed
    // save leaves a former result whole.
    File_utils::TMyCheckSumFileStream file(file_name, Platform::kReplaceFile);
    Wdef::TCheckSignature signature{};
    // Room is left for the signature and checksum, since both depend on the body written after
    // them.
    file.SetPosition(kBodyStart);
    WriteBody(file, search_line, words, file_names, hits, texts);
    // The checksum sums whole 32-bit words: padding makes every byte count.
    while ((file.Position() - kBodyStart) % 4 != 0) Platform::WriteValue(file, uint8_t{0});
    // For example, a 103-byte body gets one zero byte and counts as 104.
    const int64_t body_size = file.Position() - kBodyStart;
    file.SetPosition(kBodyStart);
    // The checksum is taken with the position at the body's start, after the padding is in place.
    const uint32_t checksum = file.GetChecksum();
    file.SetPosition(0);
    // infosize lets LoadConcordance check the body's exact length.
    signature.infosize = int32_t(body_size);
    // The signature goes at 0 and the checksum straight after it. Commit comes last, so any
    // earlier failure throws before it.
    if (!Wdef::DiskSignatureISOKForToolAndList(signature, My_types_mini::tt_kwicer,
                                               list_type::lt_concordance_list, file,
                                               Wdef::TWriteOrRead::writing) ||
        !Platform::WriteValue(file, checksum) || !file.Commit())
      throw Platform::EWriteError();
    return true;
  } catch (const Platform::Exception& e) {
    problem = file_name + u": cannot save: " + e.Message();
    return false;
  }
}

bool LoadConcordance(const std::u16string& file_name, TSavedConcordance& saved,
                     std::u16string& problem) {
  try {
    File_utils::TMyCheckSumFileStream file(file_name, Platform::fmOpenRead);
    Wdef::TCheckSignature signature{};
    // A file shorter than the signature and checksum is rejected before its signature is read.
    if (file.Size() < kBodyStart ||
        !Wdef::DiskSignatureISOKForToolAndList(signature, My_types_mini::tt_kwicer,
                                               list_type::lt_concordance_list, file,
                                               Wdef::TWriteOrRead::reading)) {
      problem = file_name + u": not a saved concordance (its signature is not a concordance's)";
      return false;
    }
    uint32_t stored = 0;
    Platform::ReadValue(file, stored);
    // The body must match the checksum and be exactly as long as infosize says; both are checked
    // before any field is parsed.
    if (file.GetChecksum() != stored ||
        file.Size() - kBodyStart != int64_t(int32_t(signature.infosize))) {
      problem = file_name + u": damaged (its checksum does not match its contents)";
      return false;
    }
    // ReadBody must start at the body, whatever position the checksum pass left.
    file.SetPosition(kBodyStart);
    ReadBody(file, saved);
    return true;
  } catch (const Platform::Exception& e) {
    problem = file_name + u": cannot read: " + e.Message();
    return false;
  }
}

}  // namespace vt7
