// The unit Useful_classes: owning lists of holders with their stream forms,
// typed holder lists and comparisons, string lists with attached values,
// and the search-word flag routines. Each topic has its own header; this
// one brings them all in.
#pragma once

#include "containers/Useful_classes_base.h"
#include "containers/Useful_classes_holders.h"
#include "containers/Useful_classes_string_lists.h"
#include "search/Useful_classes_search_flags.h"
#include "text/Useful_classes_text.h"
