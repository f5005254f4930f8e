// The life family's screens: the proposal's GLFView for the screen lines.
#pragma once

#include <memory>

#include "Family.h"

class GLFDocument;
class TModule;

// The family's windows over the document (Family::screens).
std::unique_ptr<propctl::Screens> MakeLFScreens(GLFDocument& doc, TModule& module, bool isNew);
