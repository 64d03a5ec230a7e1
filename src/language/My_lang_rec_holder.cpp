/*
 * Adds language records to the owning name list, reads them back by index, and writes editor
 * values into a defined language's stored record.
 */
#include "language/My_lang_rec_holder.h"

#include <algorithm>
#include <memory>

#include "settings/Wdef_storage.h"

namespace My_lang_rec_holder {

int32_t TListOfAllNamesStringlist::AddLanguage(TMyLangRec rec) {
  std::u16string name = rec.LangName;
  // The name is copied first because rec is moved into the holder in the same call.
  return AddObject(std::move(name), std::make_unique<TMyLangRecHolder>(std::move(rec)));
}

TMyLangRecHolder* TListOfAllNamesStringlist::Holder(int32_t i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return static_cast<TMyLangRecHolder*>(Objects(i));
}

bool TVTDefinedLanguageHolder::SetAllowables(std::u16string_view s) {
  Wdef::SetFixedText(data.allowable_middle_letters, s);
  return true;
}

void TVTDefinedLanguageHolder::SetWinFontName(std::u16string_view s) {
  Wdef::SetARecFontname(data.new_win_font, s);
}

void TVTDefinedLanguageHolder::SetWinFontSize(int32_t size) {
  data.new_win_font.fontsize = static_cast<uint8_t>(std::clamp(size, 0, 255));
}

}  // namespace My_lang_rec_holder
