// The annuity family's screens: the proposal's GANView for the screen lines.
#pragma once

#include <memory>

#include "Family.h"

class GANDocument;
class TModule;

// The family's windows over the document (Family::screens).
std::unique_ptr<propctl::Screens> MakeANScreens(GANDocument& doc, TModule& module, bool isNew);
