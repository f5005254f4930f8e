// The tests' window kit (plnowl_testkit): pictures of windows as a person would glance at them. A window is
// grabbed through the window layer's public face (owl/win/faces.h, pln::win::GrabWindow); the kit counts the
// ink of a grab and keeps it as a PNG file for looking at. Message boxes and file dialogs are scripted where the
// layers answer them (pln::HeadlessBoxes().Script in win32/msgbox.h, pln::win::ScriptFileDialog in
// owl/win/dlgtemplate.h).
#pragma once

#include <QImage>
#include <string>

namespace pln::test {

// Dark pixels (text and frames: grey below 110), counted on every other pixel of every other row.
int DarkInk(const QImage& shot);
// The grab kept as folder/NAME.png (the folder made when missing); false when it cannot be written.
bool SaveShot(const QImage& shot, const std::string& folder, const std::string& name);

}  // namespace pln::test
