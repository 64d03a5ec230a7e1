// A strict reader of the RTF our writer produces, for tests: groups must
// balance, every control word must be one we know, colour indices must be
// in the colour table, and \highlight must agree with \chcbpat. It gives the
// text (a \par as one CR) and each character's colours and styles.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rich_edit.h"

namespace vt7_test {

// Collects the result of ReadRtf, with the text units and their attributes kept in parallel so
// attributes[k] describes text[k].
struct TRtfDocument {
  std::u16string text;
  std::vector<Platform::TCharAttributes> attributes;  // one per unit of text
  std::vector<Platform::TColor> colours;              // the table; entry 0 automatic (-1)
  std::string font_name;
  std::string error;  // empty when the file was sound
};

// Scans the RTF in one pass and stops at the first error, whose message is kept in error. Each '{'
// saves the current State on a stack and each '}' restores it, so formatting and destination end
// with their group.
inline TRtfDocument ReadRtf(std::string_view rtf) {
  using Platform::TFontStyle;
  struct State {
    enum Destination { kBody, kFontTable, kColourTable } destination = kBody;
    int32_t cf = 0, highlight = 0, chcbpat = 0;
    Platform::TFontStyles style;
  };
  TRtfDocument doc;
  std::vector<State> stack;
  State s;
  int32_t red = 0, green = 0, blue = 0, skip = 0;
  bool colour_set = false;
  auto fail = [&](std::string message) {
    if (doc.error.empty()) doc.error = message;
  };
  auto colour_at = [&](int32_t index) -> Platform::TColor {
    // Index 0 gives TColor(0) without looking at the table; other indexes have been range-checked
    // by colour_index first.
    return index == 0 ? Platform::TColor(0) : doc.colours[index];
  };
  auto add_text = [&](char16_t c) {
    if (s.destination == State::kFontTable) {
      if (c != u';') doc.font_name += static_cast<char>(c);
      return;
    }
    if (s.destination == State::kColourTable) {
      if (c != u';') return fail("text in the colour table");
      // Each ';' ends one table entry, packed with red in the low byte. For example,
      // \red255\green128 gives 255 | 128 << 8. An entry with no component words is stored as -1.
      doc.colours.push_back(colour_set ? red | (green << 8) | (blue << 16) : -1);
      red = green = blue = 0;
      colour_set = false;
      return;
    }
    // Both colour words must match at every text unit, so a writer that sets only one is caught
    // here.
    if (s.highlight != s.chcbpat) fail("\\highlight differs from \\chcbpat");
    doc.text.push_back(c);
    doc.attributes.push_back({colour_at(s.cf),
                              s.highlight == 0 ? Platform::kNoColour : colour_at(s.highlight),
                              s.style});
  };
  if (!rtf.starts_with("{\\rtf1")) fail("no {\\rtf1 header");
  size_t i = 0;
  bool closed = false;
  while (i < rtf.size() && doc.error.empty()) {
    const char c = rtf[i];
    if (closed && !std::isspace(static_cast<unsigned char>(c)))
      return fail("text after the end"), doc;
    if (c == '{') {
      stack.push_back(s);
      ++i;
    } else if (c == '}') {
      if (stack.empty()) return fail("unbalanced }"), doc;
      s = stack.back();
      stack.pop_back();
      // closed is true only when the stack empties, and it is checked again at the end of input.
      closed = stack.empty();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (c != '\\') {
      if (static_cast<unsigned char>(c) >= 0x80) fail("a byte beyond ASCII");
      if (skip > 0) {
        --skip;
      } else {
        add_text(static_cast<char16_t>(c));
      }
      ++i;
    } else {
      ++i;
      if (i >= rtf.size()) return fail("\\ at the end"), doc;
      // An escaped backslash or brace is taken as text.
      if (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}') {
        add_text(static_cast<char16_t>(rtf[i++]));
        continue;
      }
      std::string word;
      while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
      std::string digits;
      if (i < rtf.size() && rtf[i] == '-') digits += rtf[i++];
      while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) digits += rtf[i++];
      // One space after a control word is its delimiter and belongs to it, not to the text.
      if (i < rtf.size() && rtf[i] == ' ') ++i;
      // A lone '-' counts as no parameter, so n stays 0.
      const bool has_n = !digits.empty() && digits != "-";
      const int32_t n = has_n ? std::stoi(digits) : 0;
      auto colour_index = [&](int32_t& field) {
        if (n < 0 || n >= static_cast<int32_t>(doc.colours.size())) {
          fail("colour index " + digits + " outside the table");
        } else {
          field = n;
        }
      };
      if (word == "fonttbl") {
        s.destination = State::kFontTable;
      } else if (word == "colortbl") {
        s.destination = State::kColourTable;
      } else if (word == "red" || word == "green" || word == "blue") {
        if (s.destination != State::kColourTable || n < 0 || n > 255) fail("stray " + word);
        (word == "red" ? red : word == "green" ? green : blue) = n;
        colour_set = true;
      } else if (word == "cf") {
        colour_index(s.cf);
      } else if (word == "highlight") {
        colour_index(s.highlight);
      } else if (word == "chcbpat") {
        colour_index(s.chcbpat);
      } else if (word == "b" || word == "i" || word == "ul" || word == "strike") {
        const TFontStyle style = word == "b"    ? TFontStyle::fsBold
                                 : word == "i"  ? TFontStyle::fsItalic
                                 : word == "ul" ? TFontStyle::fsUnderline
                                                : TFontStyle::fsStrikeOut;
        // \b0 turns bold off, while \b and \b1 turn it on; the same holds for the other three
        // styles.
        if (has_n && n == 0) {
          s.style.Exclude(style);
        } else {
          s.style.Include(style);
        }
      } else if (word == "plain") {
        s.cf = s.highlight = s.chcbpat = 0;
        s.style = {};
      } else if (word == "par") {
        add_text(u'\r');
      } else if (word == "tab") {
        add_text(u'\t');
      } else if (word == "u") {
        if (!has_n || n < -32768 || n > 32767) fail("bad \\u");
        add_text(static_cast<char16_t>(static_cast<int16_t>(n)));
        skip = 1;
      } else if (word == "uc") {
        if (n != 1) fail("\\uc other than 1");
      } else if (!(word == "rtf" || word == "ansi" || word == "ansicpg" || word == "deff" ||
                   word == "f" || word == "fnil" || word == "fcharset" || word == "pard" ||
                   word == "fs")) {
        // Control words not handled above and not in this harmless list make the document fail.
        fail("unknown control word \\" + word);
      }
    }
  }
  // Input that ends with a group still open fails.
  if (doc.error.empty() && !closed) fail("unbalanced {");
  return doc;
}

}  // namespace vt7_test
