/*
 * Turns a catalogue index into user-visible text. LoadResString checks the index against the
 * compiled-in entry table, binds the gettext domain to a folder once, looks the entry's key up
 * under LC_MESSAGES, and keeps the translation only when FormatSpecifiers gives the same result
 * for it as for the English text. The entry table is read-only; the only mutable state is the
 * once-flag for the binding and the set of entries already logged, which a mutex guards.
 * SetTranslationFolder fires that once-flag before binding, so its folder is never replaced by the
 * default.
 */
#include "messages/Message_catalogue.h"

#include <dlfcn.h>
#include <libintl.h>
#include <locale.h>

#include <filesystem>
#include <mutex>
#include <set>

#include "environment/Logging_utilities.h"
#include "platform/Unicode_strings.h"

namespace Message_catalogue {

namespace {

constexpr const char* kDomain = "vt7";

struct Entry {
  const char* unit;
  const char* name;
  const char16_t* english;
  const char* key;  // msgctxt, EOT, msgid: what gettext looks up
};

constexpr Entry kEntries[] = {
#include "messages/Catalogue_table.inc"
};
// An entry's TResourceString index is its position in this table.
constexpr auto kCount = static_cast<int32_t>(std::size(kEntries));

// Any index outside 0..kCount-1 gives nullptr, which LoadResString, UnitOf, ExportedNameOf and
// EnglishText each turn into an empty result.
const Entry* EntryOf(TResourceString id) {
  return id.index >= 0 && id.index < kCount ? &kEntries[id.index] : nullptr;
}

// Translations: the folder beside the library, as installed or as built.
std::once_flag bound;

void BindDefaultFolder() {
  std::call_once(bound, [] {
    Dl_info info;
    std::filesystem::path folder = VT7_INSTALL_LOCALEDIR;
    // dladdr on this function's own address names the file holding this code, so the search starts
    // beside the loaded library; when that fails, or neither relative folder exists, the
    // compile-time install folder stays.
    if (::dladdr(reinterpret_cast<void*>(&BindDefaultFolder), &info) != 0 &&
        info.dli_fname != nullptr) {
      const std::filesystem::path libdir = std::filesystem::path(info.dli_fname).parent_path();
      // The error_code keeps is_directory from throwing; a folder it cannot inspect counts as
      // absent.
      std::error_code ignored;
      for (const char* relative : {VT7_LOCALEDIR_FROM_LIBDIR, "../share/locale"}) {
        if (std::filesystem::is_directory(libdir / relative, ignored)) {
          folder = libdir / relative;
          break;
        }
      }
    }
    ::bindtextdomain(kDomain, folder.c_str());
    ::bind_textdomain_codeset(kDomain, "UTF-8");
  });
}

// Says once per entry that its translation was refused.
void LogRefusedOnce(int32_t index, std::u16string_view translation) {
  static std::mutex mutex;
  static std::set<int32_t> logged;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports false for an index already present, which ends the call; the log write itself
    // runs outside the lock.
    if (!logged.insert(index).second) return;
  }
  Logging_utilities::AddToLogFile(u"translation of " + Platform::FromUtf8(kEntries[index].name) +
                                      u" (" + std::u16string(translation) +
                                      u") has other placeholders than the English text; not used",
                                  true);
}

}  // namespace

// Look-up.

std::u16string LoadResString(TResourceString id) {
  const Entry* entry = EntryOf(id);
  if (entry == nullptr) return std::u16string();
  BindDefaultFolder();
  const char* found = ::dcgettext(kDomain, entry->key, LC_MESSAGES);
  // dcgettext hands back the very pointer it was given when it has no translation, so a pointer
  // comparison, not a text comparison, detects the untranslated case.
  if (found == entry->key) return entry->english;  // not translated
  std::u16string translation = Platform::FromUtf8(found);
  // English "%d/%d" gives "dd"; a translation written "%s/%d" gives "sd" and is refused. Two
  // nullopt results compare equal, so they count as matching.
  if (FormatSpecifiers(translation) != FormatSpecifiers(entry->english)) {
    LogRefusedOnce(id.index, translation);
    return entry->english;
  }
  return translation;
}

std::optional<TResourceString> FindResourceString(std::string_view exported_name) {
  // Splits at the first dot: "Generalruntime2const._VTNo" gives unit "Generalruntime2const" and
  // name "_VTNo"; without a dot the unit is empty and matches any entry, so the first in table
  // order wins.
  const size_t dot = exported_name.find('.');
  const std::string_view unit =
      dot == std::string_view::npos ? std::string_view() : exported_name.substr(0, dot);
  const std::string_view name =
      dot == std::string_view::npos ? exported_name : exported_name.substr(dot + 1);
  for (int32_t i = 0; i < kCount; ++i) {
    if (name == kEntries[i].name && (unit.empty() || unit == kEntries[i].unit)) {
      return TResourceString{i};
    }
  }
  return std::nullopt;
}

// The catalogue.

int32_t EntryCount() { return kCount; }

std::string_view UnitOf(TResourceString id) {
  const Entry* entry = EntryOf(id);
  return entry != nullptr ? entry->unit : std::string_view();
}

std::string_view ExportedNameOf(TResourceString id) {
  const Entry* entry = EntryOf(id);
  return entry != nullptr ? entry->name : std::string_view();
}

std::u16string_view EnglishText(TResourceString id) {
  const Entry* entry = EntryOf(id);
  return entry != nullptr ? entry->english : std::u16string_view();
}

void SetTranslationFolder(const std::u16string& path) {
  // Fires the default binding first so a later LoadResString cannot rebind the domain to the
  // default over this folder.
  BindDefaultFolder();
  ::bindtextdomain(kDomain, Platform::ToUtf8(path).c_str());
}

// Specifiers: "%" [index ":"] ["-"] [width] ["." precision] type.

std::optional<std::string> FormatSpecifiers(std::u16string_view text) {
  std::string found;
  size_t i = 0;
  const auto digits = [&] {
    if (i < text.size() && text[i] == u'*') {
      found += '*';
      return ++i, true;
    }
    const size_t start = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    return i > start;
  };
  while ((i = text.find(u'%', i)) != std::u16string_view::npos) {
    ++i;
    // "%%" is a literal percent and adds nothing.
    if (i < text.size() && text[i] == u'%') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    // Digits count as an explicit index only when a colon follows: "%0:s" adds "0:s", while in
    // "%10d" the digits are left to be read as the width.
    if (end > i && end < text.size() && text[end] == u':') {
      found += std::string(text.begin() + i, text.begin() + end + 1);
      i = end + 1;
    }
    if (i < text.size() && text[i] == u'-') ++i;
    // The width is optional; "*" is recorded but plain digits are not, so "%5d" and "%d" both give
    // "d".
    digits();
    if (i < text.size() && text[i] == u'.') {
      ++i;
      // A dot needs a precision after it: "%.f" gives nullopt, "%.*f" gives "*f".
      if (!digits()) return std::nullopt;
    }
    // A "%" at the very end, or one whose specifier runs off the end, is invalid.
    if (i >= text.size()) return std::nullopt;
    // OR-ing 0x20 lowers an ASCII capital, so "%S" and "%s" both count as "s".
    const char16_t type = text[i] | 0x20;
    if (std::u16string_view(u"dufnsx").find(type) == std::u16string_view::npos) return std::nullopt;
    found += static_cast<char>(type);
    ++i;
  }
  return found;
}

}  // namespace Message_catalogue
