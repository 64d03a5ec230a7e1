// A program saving its form into a shared ini file again and again, for the
// test of two programs saving at once: ini_saving_peer FILE PREFIX COUNT.
// Its form holds five edits named PREFIX "Edit" 0..4, whose texts are the
// round's number; it exits 0 when every save succeeded.
#include <cstdlib>
#include <string>

#include "controls/Readandsaveini.h"
#include "platform/Edit_controls.h"
#include "platform/Forms.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::u16string file = Platform::FromUtf8(argv[1]);
  const std::u16string prefix = Platform::FromUtf8(argv[2]);
  const int rounds = std::atoi(argv[3]);
  Platform::TForm form(nullptr);
  for (int i = 0; i < 5; ++i) {
    auto* edit = new Platform::TEdit(&form);
    edit->SetName(prefix + u"Edit" + Platform::IntToStr(i));
  }
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < form.ComponentCount(); ++i)
      static_cast<Platform::TEdit*>(form.Components(i))->SetText(Platform::IntToStr(round));
    if (!Readandsaveini::SaveIni(form, file)) return 1;
  }
  return 0;
}
