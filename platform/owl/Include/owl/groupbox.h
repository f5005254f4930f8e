// The groupbox control class (declared with the other controls).
#pragma once

#include "owl/control.h"
