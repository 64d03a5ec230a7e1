// Coloured runs of a line (extra-font lists) read from their stream form,
// old (work version below 20) or current as the first byte says, then
// sorted and searched. A list is always written in the current form; read
// back as such, it must write the same bytes again.
#include <cstdio>
#include <cstdlib>

#include "settings/Wdef_extra_fonts.h"
#include "support/Fuzz_support.h"

namespace {

using Wdef::TExtraFontList;

constexpr int32_t kCurrentWorkVersion = 20;  // the first with the current form

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (int32_t version : {19, 20}) {
    TExtraFontList list;
    Wdef::TExtraFontRec rec{};
    rec.basics.switch_on_at_char = 12;
    rec.basics.switch_off_at_char = 20;
    rec.applies_to = Wdef::TExtraFontCategory::efc_context_word;
    list.AddOne(rec);
    rec.basics.switch_on_at_char = 3;
    rec.basics.switch_off_at_char = -1;
    list.AddOne(rec);
    Platform::TMemoryStream stream;
    list.XSaveToStream(stream, version);
    seeds.push_back(std::string(1, static_cast<char>(version)) + Bytes(stream));
  }
  return seeds;
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t version = data[0];
  Platform::TMemoryStream in, first, second;
  Fuzz_support::Load(in, data + 1, size - 1);
  TExtraFontList list;
  try {
    list.XReadFromStream(in, version);
  } catch (const Platform::Exception&) {
    return 0;
  }
  list.XSaveToStream(first, version);
  list.SortOnStartpoints();
  list.IndexOfStart(5);
  list.IndexOfStartAndEnd(0, 40);
  first.SetPosition(0);
  TExtraFontList again;
  again.XReadFromStream(first, kCurrentWorkVersion);
  again.XSaveToStream(second, kCurrentWorkVersion);
  if (Fuzz_support::Bytes(first) != Fuzz_support::Bytes(second)) {
    std::fprintf(stderr, "coloured runs read back from their own stream wrote other bytes\n");
    std::abort();
  }
  return 0;
}
