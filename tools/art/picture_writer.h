#pragma once
// Painting one piece into pixels and writing pictures: PNG keeps the alpha
// channel, JPEG (for the opaque battle backgrounds) goes through SDL_image
// because cairo writes PNG only.

#include <cairo.h>

#include <string>

#include "tools/art/recipe.h"

namespace art {

// A new ARGB32 surface of the piece's size with the painter's drawing; the
// caller destroys it. Throws ArtError when the painter fails.
cairo_surface_t* paintPiece(const ArtPiece& piece);

// Chooses PNG or JPEG by the path's extension (".jpg"); creates folders.
// Throws ArtError when the file cannot be written.
void writePicture(cairo_surface_t* surface, const std::string& path);

}  // namespace art
