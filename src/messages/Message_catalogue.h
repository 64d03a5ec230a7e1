// The suite's user-visible texts, one catalogue for every program: each
// entry has a unit (Generalruntime1const, ...), an exported name ("_VTClose")
// and an English text; the build makes the units' identifiers from the
// catalogue (Generalruntime1const::VTClose) and the translators' template.
//
// Translations are GNU gettext catalogues of the domain "vt7" (msgctxt
// "unit.name", msgid the English text), looked up on every call through
// glibc under the user's locale (LANGUAGE, LC_MESSAGES; a host calls
// setlocale(LC_ALL, "")), in the folder beside the library or the one
// SetTranslationFolder names. A translation whose Format specifiers differ
// from the English text's (in number, order or kind) is not used: the
// English text is, and the log says so once per entry. Texts are returned
// as copies; every routine may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Message_catalogue {

// One entry, by its place in the catalogue.
struct TResourceString {
  int32_t index;
};

// The text in the user's language.
std::u16string LoadResString(TResourceString id);

// Look-up by exported name: "_VTClose", or "Generalruntime2const._VTNo" for
// a name two units declare (the bare name gives the first unit's entry).
std::optional<TResourceString> FindResourceString(std::string_view exported_name);

// The catalogue itself, in declaration order.
int32_t EntryCount();
std::string_view UnitOf(TResourceString id);
std::string_view ExportedNameOf(TResourceString id);
std::u16string_view EnglishText(TResourceString id);

// Binds the translations of the domain to another folder (holding
// <lang>/LC_MESSAGES/vt7.mo).
void SetTranslationFolder(const std::u16string& path);

// The Format specifiers of a text, one letter per specifier in order, each
// preceded by its explicit index ("0:" ...) when it has one; nullopt when a
// "%" starts no valid specifier.
std::optional<std::string> FormatSpecifiers(std::u16string_view text);

}  // namespace Message_catalogue
