// Settings records read from a stream, shown as text, and their typed
// forms; the 57-byte result-file signature. The first byte picks the
// reader; the rest is the stream, or UTF-8 text for the typed forms.
#include "platform/Unicode_strings.h"
#include "settings/Wdef_old.h"
#include "settings/Wdef_result_kinds.h"
#include "settings/Wdef_settings.h"
#include "support/Fuzz_support.h"

namespace {

using namespace Wdef;

// Default-constructs a record of the chosen type and reads it from the stream's current position
// with the matching ReadRecord overload. The record is then dropped, so only the read itself is
// tested.
template <typename Rec>
void ReadOne(Platform::TStream& stream) {
  Rec rec;
  ReadRecord(stream, rec);
}

// Reads the select-text-file record and then the ignore-tag record from the same stream, so the
// second read starts where the first one stopped. Each record is then turned into text. Seed 0
// writes the two records in this same order.
void ReadShown(Platform::TStream& stream) {
  TSelectTextFile_RecW select;
  ReadRecord(stream, select);
  TSelectTextFile_RecWToString(select);
  TIgnore_tag_type tags;
  ReadRecord(stream, tags);
  IgnoreTag_TypeToString(tags);
}

void ReadSignature(Platform::TStream& stream) {
  TCheckSignature sig;
  // The tool comes from the stream's length, not its content. For example, an input of 46 bytes
  // loads a 45-byte stream, which gives tool value 5.
  const auto tool = static_cast<tool_type>(stream.Size() % 40);
  const list_type kind = list_type::lt_concordance_list;
  // This is the reading direction over the fuzzed stream. The seed signature was written with the
  // same list kind but always as tt_kwicer.
  DiskSignatureISOKForToolAndList(sig, tool, kind, stream, TWriteOrRead::reading);
  DiskFileType(sig);
}

// Each parsed form is fed back to its to-string routine. EncodedCRLFTABToReadableStr gets both the
// encoded text and the raw typed text.
void TypedForms(std::u16string_view typed) {
  TSelectTextFile_RecWToString(StringToTSelectTextFile_RecW(typed));
  IgnoreTag_TypeToString(StringToIgnoreTag_Type(typed));
  EncodedCRLFTABToReadableStr(EncodedCRLFTAB(typed));
  EncodedCRLFTABToReadableStr(typed);
}

}  // namespace

namespace Fuzz_support {

// Each seed starts with a selector byte that the switch maps back: 0 shown records, 1 signature, 2
// textsett_rec32, 7 typed forms.
std::vector<std::string> Seeds() {
  Platform::TMemoryStream shown;
  WriteRecord(shown, StringToTSelectTextFile_RecW(u"chapter*.txt"));
  WriteRecord(shown, StringToIgnoreTag_Type(u"<*>,[*]"));
  Platform::TMemoryStream signature;
  TCheckSignature sig{};
  DiskSignatureISOKForToolAndList(sig, My_types_mini::tt_kwicer, list_type::lt_concordance_list,
                                  signature, TWriteOrRead::writing);
  textsett_rec32 text{};
  Platform::TMemoryStream texts;
  WriteRecord(texts, text);
  return {
      std::string(1, '\0') + Bytes(shown),
      "\x01" + Bytes(signature),
      "\x02" + Bytes(texts),
      "\x07*chapter?#<Enter>x<Tab>\"*\"",
  };
}

}  // namespace Fuzz_support

// An empty input has no selector byte, so it returns at once. Selectors wrap by % 8, so 9 acts
// like 1. The stream is loaded even for the typed-forms case, which reads the raw bytes instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::TMemoryStream stream;
  Fuzz_support::Load(stream, data + 1, size - 1);
  // Only Platform::Exception is caught, so any other exception still stops the run and is
  // reported.
  try {
    switch (data[0] % 8) {
      case 0:
        ReadShown(stream);
        break;
      case 1:
        ReadSignature(stream);
        break;
      case 2:
        ReadOne<textsett_rec32>(stream);
        break;
      case 3:
        ReadOne<fixed_lang_details_rec32>(stream);
        break;
      case 4:
        ReadOne<TConcSettingsRec32>(stream);
        break;
      case 5:
        ReadOne<Wdef_old::VT_keywords_settings_type32>(stream);
        break;
      case 6:
        ReadOne<wordlist_settings_rec>(stream);
        break;
      default:
        TypedForms(Platform::FromUtf8(
            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
        break;
    }
  } catch (const Platform::Exception&) {
  }
  return 0;
}
