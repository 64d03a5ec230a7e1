// Builds the layout assertions into the library: a layout that drifts from
// the stored formats stops the build.
#include "settings/Wdef_layout_checks.h"
