// Holders of languages: a language name with its LCID, the list of all such
// names (which owns its holders), and a defined language's stored record
// with the setters the language editor uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/String_lists.h"
#include "settings/Wdef_settings.h"

namespace My_lang_rec_holder {

struct TMyLangRec {
  std::u16string LangName;
  uint32_t FLCID = 0;
  bool IsInstalled = false;
};

class TMyLangRecHolder : public Platform::TObject {
 public:
  explicit TMyLangRecHolder(TMyLangRec rec) : data(std::move(rec)) {}
  TMyLangRec data;
};

// Language names, each with its TMyLangRecHolder in the object slot; the
// list frees the holders with itself.
class TListOfAllNamesStringlist : public Platform::TStringList {
 public:
  TListOfAllNamesStringlist() : TStringList(true) {}
  // Adds rec under its name; the index of the new item.
  int32_t AddLanguage(TMyLangRec rec);
  // The holder of item i; nullptr for an index out of range.
  TMyLangRecHolder* Holder(int32_t i) const;
};

// A language the user defined: the stored record and its version.
class TVTDefinedLanguageHolder : public Platform::TObject {
 public:
  TVTDefinedLanguageHolder(const Wdef::fixed_lang_details_rec32& rec, int32_t version)
      : versionNumber(version), data(rec) {}

  int32_t versionNumber;
  Wdef::fixed_lang_details_rec32 data;

  // The letters allowed inside words: at most 10 units, never half of a
  // surrogate pair. True.
  bool SetAllowables(std::u16string_view s);
  // The font name, at most 100 units.
  void SetWinFontName(std::u16string_view s);
  // The font size, clamped to 0..255.
  void SetWinFontSize(int32_t size);
  void SetCustomLanguage(bool value) { data.custom_language = value; }
  void SetPreference(Wdef::Tlang_preference_type value) { data.preference = value; }
  void SetHyphenBreaks(bool value) { data.hyphen_breaks_word = value; }
};

}  // namespace My_lang_rec_holder
