// The insurer's shared calculation classes, all in one include.
#pragma once

#include "Base64.h"
#include "DataCompress.h"
#include "DataFileReader.h"
#include "IRR.h"
#include "Julian.h"
#include "RateDistReader.h"
