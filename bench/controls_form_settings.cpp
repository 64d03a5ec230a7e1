// Saving and restoring a form's component states: a form of 200 controls
// (edits, check boxes, combos, spin edits, a memo) with a list box of
// 10,000 items, saved under the lock with the file read again and
// replaced, and restored from it. Each should take at most 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "controls/Readandsaveini.h"
#include "platform/Check_controls.h"
#include "platform/Edit_controls.h"
#include "platform/File_system.h"
#include "platform/Forms.h"
#include "platform/Number_conversions.h"
#include "platform/Std_controls.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Platform;

template <class T>
T* Add(TForm& form, const std::u16string& name) {
  T* c = new T(&form);
  c->SetName(name);
  c->SetParent(&form);
  return c;
}

void BuildForm(TForm& form) {
  auto* list = Add<TListBox>(form, u"WordList");
  for (int i = 0; i < 10000; ++i) list->Items().Add(u"word number " + IntToStr(i));
  list->SetItemIndex(5000);
  auto* memo = Add<TMemo>(form, u"Notes");
  for (int i = 0; i < 40; ++i) memo->Lines().Add(u"a note of some length, line " + IntToStr(i));
  for (int i = 0; i < 198; ++i) {
    const std::u16string n = IntToStr(i);
    switch (i % 4) {
      case 0:
        Add<TEdit>(form, u"Edit" + n)->SetText(u"typed text " + n);
        break;
      case 1:
        Add<TCheckBox>(form, u"Check" + n)->SetChecked(i % 3 == 0);
        break;
      case 2: {
        auto* combo = Add<TComboBox>(form, u"Combo" + n);
        for (int k = 0; k < 10; ++k) combo->Items().Add(u"history " + IntToStr(k));
        combo->SetItemIndex(3);
        break;
      }
      default:
        Add<TSpinEdit>(form, u"Spin" + n)->SetValue(i);
    }
  }
}

std::u16string IniFile() { return PrivateTempFolder() + u"bench_form_settings.ini"; }

// The private folder goes at exit only when empty.
void RemoveIniFiles() {
  ::unlink(ToUtf8(IniFile()).c_str());
  ::unlink((ToUtf8(IniFile()) + ".lock").c_str());
}

void BM_SaveForm(benchmark::State& state) {
  Readandsaveini::MEMINI_include_Listboxes = true;
  Readandsaveini::MEMINI_include_Memos = true;
  TForm form(nullptr);
  BuildForm(form);
  for (auto _ : state) {
    if (!Readandsaveini::SaveIni(form, IniFile())) state.SkipWithError("the save failed");
  }
  RemoveIniFiles();
}
BENCHMARK(BM_SaveForm)->Unit(benchmark::kMillisecond);

void BM_RestoreForm(benchmark::State& state) {
  Readandsaveini::MEMINI_include_Listboxes = true;
  Readandsaveini::MEMINI_include_Memos = true;
  {
    TForm form(nullptr);
    BuildForm(form);
    Readandsaveini::SaveIni(form, IniFile());
  }
  TForm form(nullptr);
  BuildForm(form);
  for (auto _ : state) Readandsaveini::ReadIni(form, IniFile());
  RemoveIniFiles();
  if (static_cast<TListBox*>(form.Components(0))->ItemIndex() != 5000)
    state.SkipWithError("the form did not come back");
}
BENCHMARK(BM_RestoreForm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
