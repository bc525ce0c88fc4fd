#pragma once
// Shared pieces of the sound tests: recipe files in a temporary folder,
// decoding what the builder wrote, and measures of samples.

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_process.h"

namespace sound_test {

inline const std::string kRecipeDir = std::string(TW_TEST_DATA_DIR) + "/../../assets/sound";

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Decoded {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  std::vector<float> left;  // the first channel
};

// The first channel of an Ogg Vorbis file, decoded with the reference decoder.
inline Decoded decodeVorbis(const std::string& path) {
  Decoded out;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return out;
  vorbis_info* info = ov_info(&file, -1);
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  int section = 0;
  float** samples = nullptr;
  long count;
  while ((count = ov_read_float(&file, &samples, 4096, &section)) > 0) {
    out.left.insert(out.left.end(), samples[0], samples[0] + count);
  }
  out.ok = count == 0;
  ov_clear(&file);
  return out;
}

// The first channel of an MP3 file, decoded gaplessly (the encoder's delay
// and padding, read from the information frame, are cut) as the mixer does.
inline Decoded decodeMp3(const std::string& path) {
  Decoded out;
  mpg123_init();
  int error = 0;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return out;
  mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(handle);
  mpg123_format(handle, 44100, MPG123_STEREO | MPG123_MONO, MPG123_ENC_FLOAT_32);
  mpg123_format(handle, 22050, MPG123_STEREO | MPG123_MONO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
    long rate = 0;
    int encoding = 0;
    mpg123_getformat(handle, &rate, &out.channels, &encoding);
    out.rate = static_cast<int>(rate);
    std::vector<float> block(8192);
    size_t bytes = 0;
    int status;
    do {
      status = mpg123_read(handle, block.data(), block.size() * sizeof(float), &bytes);
      size_t samples = bytes / sizeof(float);
      for (size_t i = 0; i < samples; i += out.channels) out.left.push_back(block[i]);
    } while (status == MPG123_OK);
    out.ok = status == MPG123_DONE;
    mpg123_close(handle);
  }
  mpg123_delete(handle);
  return out;
}

// Walks MPEG-1/2 Layer III frame headers from the start of the file to its
// end; returns the number of frames, or -1 when a header is broken or the
// last frame runs past the end. Reports the sample rate of the frames.
inline int countMp3Frames(const std::string& bytes, int& sampleRate) {
  static const int kBitrates[2][15] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  static const int kRates[2][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}};
  size_t at = 0;
  int frames = 0;
  while (at + 4 <= bytes.size()) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) return -1;
    int version = (byte(1) >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2
    int layer = (byte(1) >> 1) & 3;    // 1: Layer III
    int bitrateIndex = byte(2) >> 4;
    int rateIndex = (byte(2) >> 2) & 3;
    if ((version != 3 && version != 2) || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
      return -1;
    }
    int v = version == 3 ? 0 : 1;
    sampleRate = kRates[v][rateIndex];
    int padding = (byte(2) >> 1) & 1;
    size_t length = (v == 0 ? 144 : 72) * kBitrates[v][bitrateIndex] * 1000 / sampleRate + padding;
    at += length;
    ++frames;
  }
  return at == bytes.size() ? frames : -1;
}

inline double rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / count);
}

inline float peak(const std::vector<float>& s) {
  float loudest = 0;
  for (float x : s) loudest = std::max(loudest, std::abs(x));
  return loudest;
}

// The largest change from one sample to the next inside the samples.
inline float largestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

}  // namespace sound_test
