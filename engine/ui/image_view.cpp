/*
 * Swaps the shown picture, then takes over the size of the new one.
 */
#include "engine/ui/image_view.h"

#include "engine/render/sprite.h"

namespace engine {

void ImageView::loadTexture(const std::string& name, ImageSource source) {
  replacePicture(picture_, makePicture(name, source));
  adoptSizeOf(picture_.get());
}

}  // namespace engine
