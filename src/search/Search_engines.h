// The search unit's collections and engine: parsed search-word lists, hit
// records and lists (Search_engines_collections.h), and the search-and-act
// engine that finds the words in text buffers (Search_engines_engine.h).
#pragma once

#include "search/Search_engines_collections.h"
#include "search/Search_engines_engine.h"
