// What every harness of this folder provides and may use. A harness is one
// file, <name>_fuzzer.cpp, that defines libFuzzer's entry point and Seeds():
// valid inputs made by the library's own writers, which start the corpus of
// a fuzzing run and which the test run replays with every kept regression.
//
// The entry point feeds the bytes to one reader and catches only the
// library's own Platform::Exception (the documented refusals); anything
// else escaping it, a sanitizer report or a hang is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzz_support {

// Defined by each harness.
std::vector<std::string> Seeds();

// Bytes in and out of the library's streams.
std::string Bytes(Platform::TMemoryStream& stream);
void Load(Platform::TMemoryStream& stream, const uint8_t* data, size_t size);

// The input as UTF-16 units (pairs of bytes, little-endian; an odd last
// byte dropped), for readers of typed text.
std::u16string Utf16(const uint8_t* data, size_t size);
std::string Utf16Bytes(std::u16string_view text);

// A file for readers that take a path: the same name, in a folder of its
// own made once per process and removed at exit, rewritten for each input.
std::u16string FileWith(const uint8_t* data, size_t size);
// The per-process folder itself, for harnesses that lay out several files.
const std::string& Folder();

}  // namespace Fuzz_support
