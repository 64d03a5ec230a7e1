// The unit Wdef: the records, enumerations and process-wide state shared by
// the suite's tools, in topic files.
#pragma once

#include "search/Wdef_search_word.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_mini.h"
#include "settings/Wdef_colour_categories.h"
#include "settings/Wdef_display.h"
#include "settings/Wdef_extra_fonts.h"
#include "settings/Wdef_file_records.h"
#include "settings/Wdef_lists.h"
#include "settings/Wdef_old.h"
#include "settings/Wdef_result_kinds.h"
#include "settings/Wdef_settings.h"
#include "settings/Wdef_storage.h"
