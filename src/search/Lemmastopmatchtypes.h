// The four kinds of word-list file (lemmas, match list, stop list, relation
// list): their names for progress messages and file messages, the entries
// that their readers hand on, and the callbacks that receive those entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "messages/Message_catalogue.h"
#include "search/Wdef_search_word.h"

namespace Lemmastopmatchtypes {

using Wdef::kLemmaMatchStopKinds;
using Wdef::TLemmaMatchStopOptions;

// "lemmas", "match list", "stop list", "relation list", from the catalogue.
extern const Message_catalogue::TResourceString
    LemmaMatchStopnames_of_processes[kLemmaMatchStopKinds];
// "lemmas file %s" and its siblings.
extern const Message_catalogue::TResourceString LemmaMatchStopFiles[kLemmaMatchStopKinds];

// The file message of a kind with the file name put in for "%s".
std::u16string LemmaMatchStopFileTypeStr(TLemmaMatchStopOptions kind,
                                         std::u16string_view file_name);

// Entries. The pointers belong to the reader that hands the entry on.
struct TLemmaEntryRec {
  void* variantp = nullptr;
  const char16_t* headwordp = nullptr;  // zero-terminated
};
using PLemmaEntryRec = TLemmaEntryRec*;
struct TMatchEntryRec {
  void* searchp = nullptr;
};
using PMatchEntryRec = TMatchEntryRec*;
using PStopEntryRec = TMatchEntryRec*;

// Callbacks. entry_number and out_of give the entry's place and the total,
// for progress.
using THandleLemmaProc = std::function<void(const TLemmaEntryRec& t, bool in_unicode,
                                            int32_t entry_number, int32_t out_of)>;
using THandleMatchProc = std::function<void(const TMatchEntryRec& t, bool in_unicode,
                                            int32_t entry_number, int32_t out_of)>;
using THandleStopProc = THandleMatchProc;
using TShowSomeProgressProc = std::function<void(int32_t n)>;
using TAnnounceNumberAndMessageProc = std::function<void(int32_t n, std::u16string_view mess)>;

}  // namespace Lemmastopmatchtypes
