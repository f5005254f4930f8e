// Readable image sources, made into BMP, ICO or CUR files (pixmake for the resource scripts, datpack for the
// sample installation's image container).
//
// A source is a list of lines ('#' starts a comment):
//   bitmap W H DEPTH          a BMP of W x H pixels at 4, 8, 24 or 32 bits a pixel
//   icon SIZES... / DEPTHS... an ICO with one image of every size and depth (depths 4, 24, 32)
//   cursor HOTX HOTY          a 32 x 32 monochrome CUR with its hot spot
//   grid N                    drawing coordinates run from 0 to N across the image (default: its width)
//   palette                   then lines "C RRGGBB" or "C none": the characters of the rows below
//   rows                      then one line of characters per pixel row, top row first
//   fill COLOUR | rect X0 Y0 X1 Y1 COLOUR | ellipse X0 Y0 X1 Y1 COLOUR | line X0 Y0 X1 Y1 WIDTH COLOUR
//                             drawing in grid units, later shapes over earlier ones; COLOUR is RRGGBB or none
// Pixels nothing covers are transparent in icons and cursors and the toolbar grey C0C0C0 in bitmaps. Colours
// are matched to the standard 16-colour palette at 4 bits and to a 256-colour cube at 8.
#pragma once

#include <string>

namespace pln::pix {

// The file a source describes; false with error "line N: what" for a malformed source. kind (when given)
// receives "bitmap", "icon" or "cursor".
bool MakeImage(const std::string& source, std::string& image, std::string& error, std::string* kind = nullptr);

}  // namespace pln::pix
