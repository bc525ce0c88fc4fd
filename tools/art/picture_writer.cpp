/*
 * Turns one recipe piece into a cairo surface and saves surfaces as picture files. paintPiece
 * finds the painter, runs it on a new surface and hands that surface to the caller, who can pass
 * it to writePicture. Problems surface as ArtError, with the piece's name or the path in the
 * message.
 */
#include "tools/art/picture_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "tools/art/painters.h"

namespace art {

namespace {

// The error code is deliberately not checked: a bare file name has no parent to create, and a
// folder that could not be made shows up when the file is written.
void makeParentFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
}

// JPEG has no alpha: the pixels are flattened onto black, which for the
// opaque backgrounds changes nothing.
void writeJpeg(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  // SDL only wraps this buffer without copying it, so it must outlive the SDL surface below.
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(pixels + y * stride);
    for (int x = 0; x < width; ++x) {
      // Half-transparent white is stored as 0x80808080 and comes out as grey 128, 128, 128.
      uint32_t argb = row[x];  // premultiplied, so already composed onto black
      unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      out[0] = (argb >> 16) & 0xff;
      out[1] = (argb >> 8) & 0xff;
      out[2] = argb & 0xff;
    }
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3,
                                                          SDL_PIXELFORMAT_RGB24);
  if (!frame) throw ArtError("cannot wrap pixels for " + path + ": " + SDL_GetError());
  int result = IMG_SaveJPG(frame, path.c_str(), 92);
  // Freed before the result is checked, so a failed save does not leak it.
  SDL_FreeSurface(frame);
  if (result != 0) throw ArtError("cannot write " + path + ": " + IMG_GetError());
}

bool endsWith(const std::string& text, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter text. Case
  // counts: ".JPG" does not match ".jpg".
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

cairo_surface_t* paintPiece(const ArtPiece& piece) {
  Painter painter = findPainter(piece.painter);
  if (!painter) throw ArtError("\"" + piece.name + "\": unknown painter \"" + piece.painter + "\"");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, piece.width, piece.height);
  cairo_t* cr = cairo_create(surface);
  try {
    painter(cr, piece.width, piece.height, piece.params);
  } catch (const ArtError& error) {
    // Both objects are released before the error is thrown again with the piece's name in front.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw ArtError("\"" + piece.name + "\": " + error.what());
  }
  // A cairo context keeps its first error, so one check after painting covers every call,
  // including a surface that could not be created. It must be read before the context is
  // destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw ArtError("\"" + piece.name + "\": drawing failed: " + cairo_status_to_string(status));
  }
  cairo_surface_flush(surface);
  return surface;
}

void writePicture(cairo_surface_t* surface, const std::string& path) {
  makeParentFolders(path);
  if (endsWith(path, ".jpg")) {
    writeJpeg(surface, path);
    return;
  }
  // Cairo's PNG writer undoes the premultiplied alpha itself.
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) throw ArtError("cannot write " + path + ": " + cairo_status_to_string(status));
}

}  // namespace art
