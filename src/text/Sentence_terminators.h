// The punctuation tables of the sentence splitter: which characters end a
// sentence and which punctuation never does. All entries lie in the Basic
// Multilingual Plane and each table is in ascending order.
//
// basic_sent_terminators and other_sent_terminators together are the 66
// sentence terminators ("!", ".", "?" and their counterparts in other
// scripts: Arabic question mark and full stop, Devanagari danda, the
// ideographic full stop, full-width forms, ...). punct_not_ending_sent lists
// the other-punctuation (Po) characters above U+00BF that never end one
// (Arabic comma, Greek question mark ";" look-alikes, ellipsis, daggers,
// ideographic comma, ...). The Latin-range counterpart of that table lives in
// the splitter itself.
//
// The tables are read-only; the membership tests answer in constant time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Sentence_terminators {

extern const std::array<char16_t, 3> basic_sent_terminators;
extern const std::array<char16_t, 63> other_sent_terminators;
extern const std::array<char16_t, 276> punct_not_ending_sent;

// One of the 66 terminators.
bool IsSentenceTerminator(char32_t c);
// Listed in punct_not_ending_sent.
bool IsPunctNotEndingSentence(char32_t c);

}  // namespace Sentence_terminators
