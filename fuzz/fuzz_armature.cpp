// Skeletal animations: any text as an animation file, parsed as the
// armature data manager parses one, then every armature looked up the way
// an armature node looks up its bones and movements.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/armature_data.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto file = engine::parseArmatureFile(text, "ccseffect/fuzz.ExportJson");
  if (!file) return 0;
  for (const engine::ArmatureData& armature : file->armatures) {
    for (const engine::BoneData& bone : armature.bones) {
      armature.boneIndex(bone.name);
      armature.boneIndex(bone.parent);
    }
    for (const engine::MovementData& movement : armature.movements) {
      armature.movement(movement.name);
      movement.durationSeconds();
    }
  }
  return 0;
}
