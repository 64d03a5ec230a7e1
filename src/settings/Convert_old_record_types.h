// Reading the settings and file records of earlier releases: every reader
// takes a stream positioned at a record in any layout the suite ever stored,
// and gives back the current record (Wdef_settings.h, Wdef_file_records.h,
// Wdef_old.h), zero-filled and then filled field by field, with fixed
// defaults for what the stored layout lacked. The writers of the current
// forms that the readers tell apart by a marker are here too, so that what
// is written always reads back.
//
// Layout choice: the version-driven readers take the format number of the
// file being read: 6, 7 and 18 are the current layouts, 5 the first 32-bit
// ones, anything else lets the stored bytes decide. ReadInConcSettRec also
// takes 5 as current: byte 1355 of a current concordance record lies in its
// reserved area, so a current record must be read with 5, 6, 7 or 18 (tools
// pass 18 for their current files). The other readers decide by a marker.
//
// Every reader distrusts the bytes: true only when every byte its layout
// needs was read; otherwise false with the record all zero and no
// correction applied, so that no caller can take half-converted settings
// for real ones. A reader that looks ahead steps back to the record's start,
// never before it, and leaves the stream just after what it consumed.
// Stream exceptions pass to the caller.
//
// 8-bit text of old records is decoded in the code page of the record's own
// language part (win_codepage), or the process's default code page when that
// is 0 or unknown; never zero-extended.
#pragma once

#include <cstdint>

#include "platform/Code_pages.h"
#include "platform/Streams.h"
#include "settings/Wdef_file_records.h"
#include "settings/Wdef_old.h"
#include "settings/Wdef_settings.h"

namespace Convert_old_record_types {

using Wdef::fixed_lang_details_rec32;
using Wdef::TChosenFile_BaseRec;
using Wdef::TConcSettingsRec32;
using Wdef::textsett_rec32;
using Wdef::TFileInfoExtraStatsRec;
using Wdef::TMutual_info_settings32;

// Format numbers of files with the current layouts, and of the first 32-bit.
constexpr int32_t kFirst32BitLayoutVersion = 5;
constexpr int32_t kCurrentLayoutVersion = 18;

// ---- Readers

// Language details: 1040 bytes (current or first 32-bit form) or 632 (the
// oldest, told by a zero is_32_version byte). A colour set that hides its
// text becomes the standard one.
bool Readfixed_lang_details_rec(Platform::TStream& stream, fixed_lang_details_rec32& rec,
                                int32_t version);
// Text settings: 3028 bytes, the version-5 layout (1040 + 1988), or the old
// 2500. Then the language correction and auto_process of segment 15.
bool ReadInTextSettings(Platform::TStream& stream, textsett_rec32& rec, int32_t version);
// Concordance settings: 2580 bytes, or the old 1368 (unless its byte 1355 is
// 3 or more, when the 2580 are read from the same start).
bool ReadInConcSettRec(Platform::TStream& stream, TConcSettingsRec32& rec, int32_t version);
// Relationship settings: 180 bytes when the first byte is 6 or more, else the
// old 32.
bool TMutual_info_settings32FromStream(Platform::TStream& stream, TMutual_info_settings32& rec);
// A chosen file: the 64 stored bytes when the first int32 is negative, else
// the old 49. A record without a textual date gets the day number of Date.
bool TChosenFileRecFromStream(Platform::TStream& stream, TChosenFile_BaseRec& rec);
// File statistics: 40 bytes when the int32 at offset 12 is 2 or more, else
// the old 16.
bool ExtraStatsRecFromStream(Platform::TStream& stream, TFileInfoExtraStatsRec& rec);
// One old grid heading: 60 bytes with column data, 40 without; ok only when
// all of them were read. A converted heading has span span_R51.
void ReadOldGridHeadings(Platform::TStream& stream, bool withColumnData, bool& ok,
                         Wdef::grid_head_type32& rec);

// ---- Writers of the current forms (false when the stream took less)

// The 64 stored bytes with FolderData as -(n + 1); false, writing nothing,
// for a negative FolderData, which could not be told from the old form.
bool TChosenFileRecToStream(Platform::TStream& stream, const TChosenFile_BaseRec& rec);
// The 40 bytes with version raised to at least 2.
bool ExtraStatsRecToStream(Platform::TStream& stream, const TFileInfoExtraStatsRec& rec);
// The 180 bytes with the first byte raised to at least 6.
bool TMutual_info_settings32ToStream(Platform::TStream& stream, const TMutual_info_settings32& rec);

// ---- Converters, record to record (the target zero-filled first)

// The oldest language record: middle letters are the bytes above the space,
// closed up; is_32_version stays 0; no colour correction.
fixed_lang_details_rec32 LangDetNewFromOld(const Wdef_old::fixed_lang_details_rec_old& old);
// The first 32-bit language record; the case tables are dropped.
fixed_lang_details_rec32 LangDetNewFrom32Old(const Wdef_old::fixed_lang_details_rec32old& old);
// The font name decoded in code_page.
Wdef::fixed_character_format_rec32 New_WinFontFromOldWin_Font(
    const Wdef::old_fixed_character_format_rec& old, uint32_t code_page = Platform::CP_ACP);
// Key-word settings; the language part converted and corrected. From V4 the
// 8-bit file names are decoded and the link limits stay 0; from V5 the link
// limits get their defaults (3, 1, max_kw_links, 3, 1, 5).
Wdef_old::VT_keywords_settings_type32 VT_keywords_settings_type32FromV4(
    const Wdef_old::VT4_keywords_settings_type& old);
Wdef_old::VT_keywords_settings_type32 VT_keywords_settings_type32FromV5OLd(
    const Wdef_old::VT_keywords_settings_type_old& old);
// A relationship entry; MI_Log_Ratio stays 0.
Wdef::TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const Wdef_old::TMutualInfo_recOld& old);
// The old relationship settings from the current ones (for writing the old
// form; its first byte is 0).
Wdef_old::TMutual_info_settings_old TMutual_info_settingsOldFrom32(
    const TMutual_info_settings32& rec);

}  // namespace Convert_old_record_types
