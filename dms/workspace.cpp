// The work-space view is header-only; this unit keeps the library non-empty and checks that the
// header stands alone.
#include "dms/workspace.h"
