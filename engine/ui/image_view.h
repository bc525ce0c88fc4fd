#pragma once
// A widget showing one picture, sized like it.

#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
 public:
  static ImageView* create() { return makeAutoreleased<ImageView>(); }

  // An empty name removes the picture.
  void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
  Sprite* picture() const { return picture_.get(); }

 private:
  RefPtr<Sprite> picture_;
};

}  // namespace engine
