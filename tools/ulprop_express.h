// ulprop's `call view.OP` lines for the view's editors and the express dialog.
#pragma once

#include <functional>
#include <string>

class GULView;

// Runs the editor operation and prints its result line; false when op is none of these. whenModal arms the
// hand-over of the following lines to the window the operation opens.
bool UlpropCallEditor(GULView& view, const std::string& op, const std::function<void()>& whenModal);
