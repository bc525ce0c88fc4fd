#pragma once
// Stands in for calling static methods of the application's Java part. On
// the desktop nothing runs Java: the host registers plain handlers for the
// methods it cares about, by class, method name and JNI-style signature
// (for example "(Ljava/lang/String;II)V"). A call nobody registered is
// skipped silently, the way an unresolvable Java method is.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

using JavaValue = std::variant<bool, int, int64_t, float, double, std::string>;
using JavaHandler = std::function<void(const std::vector<JavaValue>&)>;

class JavaBridge {
 public:
  static JavaBridge& instance();

  // Replaces any handler already registered under the same three names.
  void registerMethod(const std::string& className, const std::string& methodName,
                      const std::string& signature, JavaHandler handler);
  // Runs the handler of exactly this class, name and signature; returns
  // false, doing nothing, when there is none.
  bool callStatic(const std::string& className, const std::string& methodName,
                  const std::string& signature, const std::vector<JavaValue>& args = {});
  void unregisterAll();

 private:
  using MethodKey = std::tuple<std::string, std::string, std::string>;
  std::map<MethodKey, JavaHandler> methods_;
};

// The arguments as a JSON array: booleans, numbers and strings in order
// (a non-finite floating value becomes null).
std::string javaArgsToJson(const std::vector<JavaValue>& args);

}  // namespace engine
