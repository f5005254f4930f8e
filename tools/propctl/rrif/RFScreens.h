// The retirement-income-fund family's screens: the proposal's GRFView for the screen lines.
#pragma once

#include <memory>

#include "Family.h"

class GRFDocument;
class TModule;

// The family's windows over the document (Family::screens).
std::unique_ptr<propctl::Screens> MakeRFScreens(GRFDocument& doc, TModule& module, bool isNew);
