#include "desktop/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/log.h"

namespace desktop {

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// After substitution a pattern lists the asked-for family and its
// metric-compatible substitutes with strong bindings; the generic fallbacks
// that follow are weak. Only the strong ones count as "found".
std::unordered_set<std::string> acceptedFamilies(FcPattern* substituted) {
  std::unordered_set<std::string> accepted;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(substituted, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding != FcValueBindingWeak && value.type == FcTypeString) {
      accepted.insert(reinterpret_cast<const char*>(value.u.s));
    }
  }
  return accepted;
}

// Names that ask for the default face of a kind on purpose.
bool isGenericFamily(const std::string& family) {
  static const char* const kGeneric[] = {"sans-serif", "sans", "serif", "monospace", "mono"};
  return std::any_of(std::begin(kGeneric), std::end(kGeneric),
                     [&](const char* name) { return strcasecmp(name, family.c_str()) == 0; });
}

bool hasAcceptedFamily(FcPattern* match, const std::unordered_set<std::string>& accepted) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (accepted.count(reinterpret_cast<const char*>(family))) return true;
  }
  return false;
}

std::string lookUp(const std::string& family) {
  // Added as a plain family: the name syntax would read "-" and ":" as sizes and styles.
  PatternPtr pattern(FcPatternCreate(), FcPatternDestroy);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    engine::logLine("no font installed for " + family);
    return "";
  }
  std::string path = reinterpret_cast<const char*>(file);
  if (!isGenericFamily(family) && !hasAcceptedFamily(match.get(), acceptedFamilies(pattern.get()))) {
    engine::logLine("font " + family + " is not installed; using " + path + " instead");
  }
  return path;
}

// Answers by family for the process's lifetime; fontconfig's own data is
// given back when the process ends.
class FontFiles {
 public:
  FontFiles() : started_(FcInit()) {
    if (!started_) engine::logLine("fontconfig cannot start: text will not be drawn");
  }
  ~FontFiles() {
    if (started_) FcFini();
  }

  const std::string& find(const std::string& family) {
    auto found = files_.find(family);
    if (found != files_.end()) return found->second;
    return files_.emplace(family, started_ ? lookUp(family) : std::string()).first->second;
  }

 private:
  bool started_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace

std::string resolveFontFile(const std::string& family) {
  static FontFiles files;
  return files.find(family);
}

}  // namespace desktop
