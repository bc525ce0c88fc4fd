/*
 * Turns float samples into an MP3 held in memory. openEncoder sets up a LAME handle that closes
 * itself; encodeMp3 then feeds it in blocks, flushes it, and finally overwrites the first frame
 * with the information frame. That order matters, as the frame's contents depend on everything
 * encoded before it.
 */
#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/sound/encoders.h"

namespace sound {

namespace {

// The output buffer is sized from this, so no call may pass more samples per channel than this.
constexpr int kBlockFrames = 4096;

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

// Settings must be made before lame_init_params, which checks and applies them. On refusal the
// handle is closed by its deleter.
Lame openEncoder(const Pcm& pcm, int kbps) {
  Lame lame(lame_init());
  if (!lame) return nullptr;
  int channels = static_cast<int>(pcm.channels.size());
  lame_set_in_samplerate(lame.get(), pcm.rate);
  lame_set_out_samplerate(lame.get(), pcm.rate);
  lame_set_num_channels(lame.get(), channels);
  lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 2);
  // An ID3 tag at the front would displace the information frame from offset 0, where encodeMp3
  // replaces it.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) return nullptr;
  return lame;
}

}  // namespace

std::optional<std::string> encodeMp3(const Pcm& pcm, int kbps) {
  Lame lame = openEncoder(pcm, kbps);
  if (!lame) return std::nullopt;
  const float* left = pcm.channels[0].data();
  // Mono passes the same pointer twice, which keeps `right + at` valid. At least one channel must
  // exist.
  const float* right = pcm.channels.size() > 1 ? pcm.channels[1].data() : left;
  // The worst case the encoder documents: 1.25 × samples + 7200 bytes.
  std::vector<unsigned char> buffer(kBlockFrames * 5 / 4 + 7200);
  std::string out;
  size_t frames = pcm.frames();
  for (size_t at = 0; at < frames; at += kBlockFrames) {
    int count = static_cast<int>(std::min<size_t>(kBlockFrames, frames - at));
    int written = lame_encode_buffer_ieee_float(lame.get(), left + at, right + at, count, buffer.data(),
                                                static_cast<int>(buffer.size()));
    if (written < 0) return std::nullopt;
    out.append(reinterpret_cast<const char*>(buffer.data()), written);
  }
  // The encoder holds back samples between calls; without the flush the end of the sound would be
  // missing.
  int written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (written < 0) return std::nullopt;
  out.append(reinterpret_cast<const char*>(buffer.data()), written);
  // The first frame was reserved for the information frame; fill it in now
  // that the stream's length and padding are known.
  size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
  if (tagSize == 0 || tagSize > out.size()) return std::nullopt;
  // Equal lengths on both sides leave all later frames where they were.
  out.replace(0, tagSize, reinterpret_cast<const char*>(buffer.data()), tagSize);
  return out;
}

}  // namespace sound
