// The English resource library: its module object at ordinal 3. The resources themselves are compiled from
// uitext.rc into the library by the build.
#include "owl/resmodule.h"

PLN_MODULE_POINTER("uitext");
