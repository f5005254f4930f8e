// An amount as the coverage lists of the product lines show it.
#pragma once

#include <string>

#include "plnexport.h"

// Through the platform's currency formatter, at most 255 characters: whole dollars grouped by three, "$1,234" in
// English (language 0), "1 234 $" in French (any other language).
PLN_EXPORT std::string GListAmount(double amount, int language);
