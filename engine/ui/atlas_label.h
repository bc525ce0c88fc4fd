#pragma once
// A widget showing a line of characters cut from a digit picture (see
// NumberLabel), sized like the text it shows.

#include "engine/render/number_label.h"
#include "engine/ui/widget.h"

namespace engine {

class AtlasLabel : public Widget {
 public:
  static AtlasLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, char startChar);
  bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
            char startChar);

  void setString(const std::string& text);
  const std::string& string() const { return label_->string(); }
  NumberLabel* label() const { return label_.get(); }

 private:
  RefPtr<NumberLabel> label_;
};

}  // namespace engine
