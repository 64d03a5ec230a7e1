/*
 * Passes a loaded key-word record's language details to Wdef::AfterRead.
 */
#include "settings/Wdef_old.h"

namespace Wdef_old {

void AfterRead(VT_keywords_settings_type32& rec) { Wdef::AfterRead(rec.settings_language); }

}  // namespace Wdef_old
