// Build step: turns src/messages/catalogue.tsv (unit, exported name, English
// text in C escapes; "#" lines are comments) into
//   messages/<Unit>.h              the units' identifiers (VTClose for _VTClose)
//   messages/Catalogue_table.inc   the default table, in catalogue order
//   vt7.pot                        the translators' template (msgctxt
//                                  "unit.name", msgid the English text)
// under the output folder. Usage: Generate_catalogue CATALOGUE.tsv OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string unit, name, text;
};

bool Fail(const std::string& why) {
  std::cerr << "Generate_catalogue: " << why << "\n";
  return false;
}

bool Read(const std::string& path, std::vector<Entry>& entries) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Entry e;
    if (!std::getline(fields, e.unit, '\t') || !std::getline(fields, e.name, '\t') ||
        !std::getline(fields, e.text) || e.name.size() < 2 || e.name[0] != '_') {
      return Fail(path + ":" + std::to_string(number) + ": want unit, _name and text");
    }
    entries.push_back(e);
  }
  return true;
}

// Whether a text holds a Format specifier, for the template's format flag.
bool HasSpecifier(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] != '%' && text[i + 1] != ' ') return true;
    if (text[i] == '%') ++i;
  }
  return false;
}

bool Write(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ifstream old(path, std::ios::binary);
  std::stringstream present;
  present << old.rdbuf();
  if (old && present.str() == content) return true;  // keeps dependants' times
  std::ofstream out(path, std::ios::binary);
  out << content;
  return out.good() || Fail("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Entry> entries;
  if (argc != 3 || !Read(argv[1], entries)) return 1;
  const std::filesystem::path out = argv[2];
  const char* kGenerated =
      "// Generated from src/messages/catalogue.tsv by the build; do not edit.\n";

  std::map<std::string, std::string> headers;
  std::string table = kGenerated;
  std::string pot =
      std::string("# The suite's messages, for translators.\nmsgid \"\"\nmsgstr \"\"\n") +
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    std::string& header = headers[e.unit];
    header += "inline constexpr Message_catalogue::TResourceString " + e.name.substr(1) + "{" +
              std::to_string(i) + "};\n";
    table += "{\"" + e.unit + "\", \"" + e.name + "\", u\"" + e.text + "\", \"" + e.unit + "." +
             e.name + "\" \"\\004\" \"" + e.text + "\"},\n";
    pot += "\n";
    if (HasSpecifier(e.text)) pot += "#, object-pascal-format\n";
    pot += "msgctxt \"" + e.unit + "." + e.name + "\"\nmsgid \"" + e.text + "\"\nmsgstr \"\"\n";
  }
  for (const auto& [unit, identifiers] : headers) {
    const std::string content = kGenerated + std::string("// The resource strings of ") + unit +
                                ": LoadResString(" + unit + "::VTClose) gives a text.\n" +
                                "#pragma once\n\n#include \"messages/Message_catalogue.h\"\n\n" +
                                "namespace " + unit + " {\n\n" + identifiers +
                                "\n}  // namespace " + unit + "\n";
    if (!Write(out / "messages" / (unit + ".h"), content)) return 1;
  }
  if (!Write(out / "messages" / "Catalogue_table.inc", table) || !Write(out / "vt7.pot", pot)) {
    return 1;
  }
  return 0;
}
