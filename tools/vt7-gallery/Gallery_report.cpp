/*
 * Builds the exit report by walking the components a form owns, depth first. Each component
 * becomes one JSON object on its own line: its name, class and index, its bounds and origin when
 * it is a control, its readable published properties as PropertyJson converts them, and then the
 * page's Describe fields. Report wraps those lines in an object holding the form's own fields.
 * Every string value goes through JsonString.
 */
#include "Gallery_report.h"

#include <cstdio>

#include "platform/Controls.h"
#include "platform/Unicode_strings.h"

namespace Gallery_report {

using namespace Platform;

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

std::string NameOf(const std::vector<std::u16string>& names, int64_t value) {
  // A value with a name at its index is written as that name; any other value is written as the
  // bare number, so 5 with three names gives 5.
  if (value >= 0 && value < static_cast<int64_t>(names.size()))
    return JsonString(names[static_cast<size_t>(value)]);
  return Number(value);
}

// A property's value as JSON; empty when the report leaves it out.
std::string PropertyJson(const TPropInfo& info, const TPropValue& value) {
  // When the variant does not hold the type its kind expects, the case falls through to the empty
  // result and the property is left out.
  switch (info.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkColour:
      if (const auto* v = std::get_if<int64_t>(&value)) return Number(*v);
      break;
    case TTypeKind::tkBoolean:
      if (const auto* v = std::get_if<int64_t>(&value)) return *v != 0 ? "true" : "false";
      break;
    case TTypeKind::tkFloat:
      if (const auto* v = std::get_if<double>(&value)) {
        char text[32];
        // Keeps six significant digits, so 1/3 is written as 0.333333.
        std::snprintf(text, sizeof text, "%.6g", *v);
        return text;
      }
      break;
    case TTypeKind::tkString:
      if (const auto* v = std::get_if<std::u16string>(&value)) return JsonString(*v);
      break;
    case TTypeKind::tkEnumeration:
      if (const auto* v = std::get_if<int64_t>(&value)) return NameOf(info.ValueNames, *v);
      break;
    case TTypeKind::tkSet:
      if (const auto* v = std::get_if<int64_t>(&value)) {
        std::string names = "[";
        // Bit n set means ValueNames[n] is in the set, so 5 (bits 0 and 2) with names A, B, C
        // gives ["A", "C"]; bits past the names or past 64 are ignored.
        for (size_t bit = 0; bit < info.ValueNames.size() && bit < 64; ++bit) {
          if ((*v >> bit) & 1) {
            // The string starts as "[" (size 1), so the separator goes only before the second and
            // later names.
            if (names.size() > 1) names += ", ";
            names += JsonString(info.ValueNames[bit]);
          }
        }
        return names + "]";
      }
      break;
    case TTypeKind::tkClass:
      break;  // objects are reported as components of their own
  }
  return {};
}

bool ReportedElsewhere(std::u16string_view name) {
  // These properties already appear in the fixed "name" and "bounds" fields, so they are not
  // repeated.
  return name == u"Name" || name == u"Left" || name == u"Top" || name == u"Width" ||
         name == u"Height";
}

std::string ComponentLine(const Gallery_pages::TGalleryPage& page, TComponent& component,
                          int32_t index) {
  std::string line = "{\"name\": " + JsonString(component.Name()) +
                     ", \"class\": " + JsonString(component.ClassName()) +
                     ", \"index\": " + Number(index);
  if (auto* control = dynamic_cast<TControl*>(&component)) {
    // The client point (0, 0) mapped into form coordinates, which is where a click at the
    // control's corner lands.
    const TPoint origin = control->ClientToForm(TPoint{});
    line += ", \"bounds\": [" + Number(control->Left()) + ", " + Number(control->Top()) + ", " +
            Number(control->Width()) + ", " + Number(control->Height()) + "]";
    line += ", \"origin\": [" + Number(origin.X) + ", " + Number(origin.Y) + "]";
  }
  for (const TPropInfo& info : component.Properties()) {
    if (ReportedElsewhere(info.Name) || !info.Get) continue;
    const std::string value = PropertyJson(info, info.Get(component));
    if (!value.empty()) line += ", " + JsonString(info.Name) + ": " + value;
  }
  if (page.Describe) {
    Gallery_pages::TReportFields fields;
    page.Describe(component, fields);
    // Describe values are pasted in unchanged and their names are quoted without escaping, so a
    // page must supply valid JSON text and plain names.
    for (const auto& [name, value] : fields) line += ", \"" + name + "\": " + value;
  }
  return line + "}";
}

void AddComponents(const Gallery_pages::TGalleryPage& page, TComponent& owner, std::string& lines) {
  // The index restarts at 0 under each owner; each component's own components follow it at once,
  // which gives the depth-first order.
  for (int32_t i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* component = owner.Components(i);
    // Lines are joined by a comma and a newline; the first line gets none because the string is
    // still empty.
    if (!lines.empty()) lines += ",\n";
    lines += "  " + ComponentLine(page, *component, i);
    AddComponents(page, *component, lines);
  }
}

}  // namespace

std::string JsonString(std::u16string_view text) {
  const std::string utf8 = ToUtf8(text);
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Report(const Gallery_pages::TGalleryPage& page, TForm& form) {
  std::string lines;
  AddComponents(page, form, lines);
  // The component lines always sit between "[\n" and "\n]}\n", so a form with no components gives
  // an empty line inside the array.
  return "{\"page\": " + JsonString(page.Name) + ", \"class\": " + JsonString(form.ClassName()) +
         ", \"caption\": " + JsonString(form.Caption()) + ", \"Color\": " + Number(form.Color()) +
         ", \"PixelsPerInch\": " + Number(form.PixelsPerInch()) +
         ", \"width\": " + Number(form.Width()) + ", \"height\": " + Number(form.Height()) +
         ", \"components\": [\n" + lines + "\n]}\n";
}

}  // namespace Gallery_report
