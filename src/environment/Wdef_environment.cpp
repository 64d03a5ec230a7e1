/*
 * Small helpers. They tidy paths, quoted text and strings, search bool arrays and bound lists for
 * an index, and convert between strings and fixed wide-character fields. They also swap values,
 * map numbered choices to text selection types and change typeface sets. Network_Copy reports a
 * remote shell session or a program on a network file system.
 */
#include "environment/Wdef_environment.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "environment/My_types.h"
#include "messages/Generalruntime1const.h"
#include "platform/File_attributes.h"
#include "settings/Wdef_storage.h"

namespace Wdef {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Every unit up to and including the space is trimmed, so control characters go as well.
std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

template <typename Field>
Field FieldOf(std::u16string_view s) {
  // The field starts zeroed, then Wdef::SetFixedText fills it from s.
  Field field{};
  Wdef::SetFixedText(field, s);
  return field;
}

}  // namespace

bool Network_Copy() {
  // Any one of these variables being set gives true, whatever the file system.
  for (const char* variable : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    if (std::getenv(variable) != nullptr) return true;
  }
  return Platform::FileSystemKindOf(My_types::RunningProgramPath()) ==
         Platform::TFileSystemKind::kNetwork;
}

std::u16string CorrectedPathname(std::u16string_view path) {
  std::u16string result(Trimmed(path));
  // Only an ASCII letter followed by ':' counts as a drive: "C:data" becomes "C:/data" and "C:"
  // becomes "C:/"; "C:\x" is left as it is.
  const bool drive = result.size() >= 2 && IsAsciiLetter(result[0]) && result[1] == u':';
  if (drive && (result.size() == 2 || (result[2] != u'/' && result[2] != u'\\'))) {
    result.insert(2, 1, u'/');
  }
  return result;
}

std::u16string CutOutsideQuotes(std::u16string_view s) {
  // Only one matching pair at both ends is removed; a lone '"' and inner quotes are kept.
  if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') s = s.substr(1, s.size() - 2);
  return std::u16string(s);
}

std::u16string ChrClearedFromString(char16_t c, std::u16string_view s) {
  std::u16string result(s);
  std::erase(result, c);
  return result;
}

std::u16string SubStrClearedFromString(std::u16string_view sub, std::u16string_view s) {
  std::u16string result(s);
  if (sub.empty()) return result;
  const size_t n = sub.size();
  // For sub "ab" and s "aabb": erasing at 1 leaves "ab", the search restarts at 0 and finds it,
  // and the result is empty.
  for (size_t at = result.find(sub); at != std::u16string::npos;) {
    result.erase(at, n);
    // The join can make a new occurrence that starts at most n - 1 before it.
    at = result.find(sub, at >= n - 1 ? at - (n - 1) : 0);
  }
  return result;
}

int32_t FirstChosenInArrayOfBoolean(std::span<const bool> a) {
  const auto found = std::find(a.begin(), a.end(), true);
  // Gives 0 both when no element is true and when element 0 is the first true one.
  return found == a.end() ? 0 : static_cast<int32_t>(found - a.begin());
}

int32_t LastChosenInArrayOfBoolean(std::span<const bool> a) {
  const auto found = std::find(a.rbegin(), a.rend(), true);
  // For {false, true, false} the reverse search stops one step in, so rend - found - 1 gives 1.
  return found == a.rend() ? 0 : static_cast<int32_t>(a.rend() - found - 1);
}

int32_t CorrectDivision(uint64_t x, std::span<const uint64_t> bounds) {
  // The first bound in order that is above x: with bounds {10, 100}, x = 5 gives 0, x = 10 gives 1
  // and x = 100 gives -1.
  const auto found = std::find_if(bounds.begin(), bounds.end(), [x](uint64_t b) { return b > x; });
  return found == bounds.end() ? -1 : static_cast<int32_t>(found - bounds.begin());
}

Basic_types::tenwidechar StringToTenWidechar(std::u16string_view s) {
  return FieldOf<Basic_types::tenwidechar>(s);
}

Basic_types::thirtywidechar StringToThirtyWideChar(std::u16string_view s) {
  return FieldOf<Basic_types::thirtywidechar>(s);
}

std::u16string TenWideCharTostring(const Basic_types::tenwidechar& field) {
  // Stops at the first zero unit, or at the field's end when it has none.
  return std::u16string(field.begin(), std::find(field.begin(), field.end(), u'\0'));
}

void ExchangeTwoIntegers(int32_t& a, int32_t& b) { std::swap(a, b); }
void ExchangeTwoStrings(std::u16string& a, std::u16string& b) { std::swap(a, b); }
void ExchangeTwoTTypeRecs(uint32_t& a, uint32_t& b) { std::swap(a, b); }
void ExchangeTwoPointers(void*& a, void*& b) { std::swap(a, b); }

std::u16string Type_Mode_Str(TKeyPressMode mode) {
  using namespace Generalruntime1const;
  using Message_catalogue::LoadResString;
  switch (mode) {
    case typing_in:
      return LoadResString(VTTypeIn);
    case setting_categories:
      return LoadResString(VTSet);
    case editing_data:
      return LoadResString(VTEdit);
  }
  // A mode value not listed above gives an empty string.
  return {};
}

text_select_type SelectAtAllTypeFromNumber(int32_t n) {
  // 13 gives excluir_and and 14 or more gives excluir_or; of the rest, only 1, 4, 7 and 10 give
  // incluir_and, and all others, 0 and negatives included, give incluir_or.
  if (n == 13) return text_select_type::excluir_and;
  if (n >= 14) return text_select_type::excluir_or;
  if (n == 1 || n == 4 || n == 7 || n == 10) return text_select_type::incluir_and;
  return text_select_type::incluir_or;
}

text_select_type SelectWithinTypeFromNumber(int32_t n) {
  // In C++ a negative odd n has n % 2 == -1, so it also counts as odd. Above 14 odd gives
  // incluir_and (15) and even gives incluir_or (16); otherwise odd gives excluir_and (3) and even
  // excluir_or (14).
  const bool odd = n % 2 != 0;
  if (n > 14) return odd ? text_select_type::incluir_and : text_select_type::incluir_or;
  return odd ? text_select_type::excluir_and : text_select_type::excluir_or;
}

My_types_mini::Ttypeface_Set ToggledTypeface(My_types_mini::TMy_typeface face,
                                             My_types_mini::Ttypeface_Set set) {
  // The typeface's membership is flipped in a copy, and the caller's set is left unchanged.
  set.Set(face, !set.Contains(face));
  return set;
}

void IncludeOrExcludeATypeface(My_types_mini::TMy_typeface face, My_types_mini::Ttypeface_Set& set,
                               bool include) {
  set.Set(face, include);
}

}  // namespace Wdef
