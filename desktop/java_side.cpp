/*
 * Gives the game's Java calls handlers on the desktop. Registration walks the method table once
 * and binds one closure to each entry, picked by the entry's purpose: end the director, append a
 * JSON line to the analytics file, or write a line to the log. The closures capture by value, so
 * they stay usable after registration has returned.
 */
#include "desktop/java_side.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "game/app/my_jni_helper.h"

namespace desktop {

namespace {

using Args = std::vector<engine::JavaValue>;

std::string analyticsLine(const std::string& method, const Args& args) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("method");
  writer.String(method.data(), static_cast<rapidjson::SizeType>(method.size()));
  writer.Key("args");
  std::string argsJson = engine::javaArgsToJson(args);
  // The arguments are already JSON array text, so they are spliced in raw; String would escape
  // them into one quoted string.
  writer.RawValue(argsJson.data(), argsJson.size(), rapidjson::kArrayType);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Opened for each line, so every line is on disk as soon as the call returns,
// whatever happens to the process afterwards.
void appendLine(const std::string& file, const std::string& line) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  if (!out) engine::logLine("java: cannot append to " + file);
}

void logCall(const JavaMethod& method, const Args& args) {
  std::string argsJson = engine::javaArgsToJson(args);
  // Cuts off the array's brackets, so [1,2] is logged as (1,2) and an empty [] as ().
  std::string argList = argsJson.substr(1, argsJson.size() - 2);
  engine::logf("java: %s.%s(%s)", method.className, method.name, argList.c_str());
}

engine::JavaHandler handlerFor(const JavaMethod& method, const std::string& analyticsFile) {
  switch (method.purpose) {
    case JavaPurpose::Exit:
      return [](const Args&) { engine::Director::instance().end(); };
    case JavaPurpose::Analytics:
      return [name = std::string(method.name), analyticsFile](const Args& args) {
        appendLine(analyticsFile, analyticsLine(name, args));
      };
    // These purposes leave the switch for the logging handler below it. With no default label, a
    // compiler can warn when a new purpose lacks a case.
    case JavaPurpose::Feedback:
    case JavaPurpose::Share:
    case JavaPurpose::MoreGames:
    case JavaPurpose::Advertising:
      break;
  }
  return [method](const Args& args) { logCall(method, args); };
}

}  // namespace

void registerDesktopJavaSide(const std::string& saveDir) {
  const std::string analyticsFile = saveDir + "/analytics.jsonl";
  engine::JavaBridge& bridge = engine::JavaBridge::instance();
  for (const JavaMethod& method : java_methods::kAll)
    bridge.registerMethod(method.className, method.name, method.signature, handlerFor(method, analyticsFile));
}

}  // namespace desktop
