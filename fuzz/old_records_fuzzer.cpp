// Records of earlier releases read into the current layouts. The first byte
// picks the reader (low three bits) and the format version handed to the
// version-driven readers (the rest: 0, 4, 5, 6, 7, 18 and others); the rest
// of the input is the stream.
#include "settings/Convert_old_record_types.h"
#include "support/Fuzz_support.h"

namespace {

using namespace Convert_old_record_types;

int32_t VersionOf(uint8_t selector) {
  static constexpr int32_t kVersions[] = {0, 4, 5, 6, 7, 18, 19, 255};
  return kVersions[(selector >> 3) % 8];
}

void ReadWith(uint8_t selector, Platform::TStream& stream) {
  const int32_t version = VersionOf(selector);
  switch (selector % 8) {
    case 0: {
      fixed_lang_details_rec32 rec;
      Readfixed_lang_details_rec(stream, rec, version);
      break;
    }
    case 1: {
      textsett_rec32 rec;
      ReadInTextSettings(stream, rec, version);
      break;
    }
    case 2: {
      TConcSettingsRec32 rec;
      ReadInConcSettRec(stream, rec, version);
      break;
    }
    case 3: {
      TMutual_info_settings32 rec;
      TMutual_info_settings32FromStream(stream, rec);
      break;
    }
    case 4: {
      TChosenFile_BaseRec rec;
      TChosenFileRecFromStream(stream, rec);
      break;
    }
    case 5: {
      TFileInfoExtraStatsRec rec;
      ExtraStatsRecFromStream(stream, rec);
      break;
    }
    default: {
      Wdef::grid_head_type32 rec;
      bool ok;
      ReadOldGridHeadings(stream, selector % 8 == 6, ok, rec);
      break;
    }
  }
}

// An old record of n bytes whose language part (at `language`) names a code
// page and carries 8-bit text to decode.
std::string OldBytes(size_t n, size_t language) {
  std::string b(n, '\0');
  b[language + 12 + 2] = 5;  // font name length
  b.replace(language + 12 + 3, 5, "Arial");
  b[language + 50] = char(0xE3);  // win_codepage 1251
  b[language + 51] = char(0x04);
  b.replace(language + 75, 3, " 'x");
  b[language + 600] = 3;
  b.replace(language + 601, 3, "\xD0\xF3\xF1");
  return b;
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Platform::TMemoryStream chosen;
  TChosenFile_BaseRec file{};
  file.FolderData = 3;
  file.Date = 45292.0;
  TChosenFileRecToStream(chosen, file);
  Platform::TMemoryStream stats;
  ExtraStatsRecToStream(stats, TFileInfoExtraStatsRec{});
  Platform::TMemoryStream relations;
  TMutual_info_settings32ToStream(relations, TMutual_info_settings32{});
  std::string old_chosen(49, '\0');
  old_chosen[0] = 3;
  std::string old_mutual(32, '\0');
  old_mutual[0] = 5;
  return {
      std::string(1, '\x00') + OldBytes(632, 0),
      std::string(1, '\x10') + std::string(1040, '\x01'),
      std::string(1, '\x01') + OldBytes(2500, 0),
      std::string(1, '\x02') + OldBytes(1368, 664),
      "\x03" + Bytes(relations),
      "\x03" + old_mutual,
      "\x04" + Bytes(chosen),
      "\x04" + old_chosen,
      "\x05" + Bytes(stats),
      "\x06" + std::string(60, '\x02'),
      "\x07" + std::string(40, '\x03'),
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::TMemoryStream stream;
  Fuzz_support::Load(stream, data + 1, size - 1);
  try {
    ReadWith(data[0], stream);
  } catch (const Platform::Exception&) {
  }
  return 0;
}
