/*
 * Compresses float samples into an Ogg Vorbis stream held in a string. The stream object is
 * started first, which writes the headers; samples then go in block by block, and each block is
 * drained into pages before the next. A zero-length write ends the input, and a last drain and
 * flush empty what remains. The stream object owns the library's states and clears them on every
 * return, even after a failed start.
 */
#include <algorithm>
#include <cstring>

#include <vorbis/vorbisenc.h>

#include "tools/sound/encoders.h"

namespace sound {

namespace {

// A fixed stream serial number keeps the output identical from build to build.
constexpr int kStreamSerial = 0x54570001;
constexpr int kBlockFrames = 4096;

void appendPage(const ogg_page& page, std::string& out) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Everything the Vorbis codec state needs, released in the right order.
struct VorbisStream {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state ogg;
  // True once dsp, block and ogg are initialised; until then the destructor must not clear them.
  bool analysing = false;

  VorbisStream() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisStream() {
    if (analysing) {
      ogg_stream_clear(&ogg);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    // Info goes last because dsp keeps a pointer to it.
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  bool start(int channels, int rate, float quality, std::string& out) {
    // Fails when the library can't encode this mix of channels, rate and quality; nothing has been
    // appended to out yet.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) return false;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&ogg, kStreamSerial);
    analysing = true;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&ogg, &header);
    ogg_stream_packetin(&ogg, &commentPacket);
    ogg_stream_packetin(&ogg, &codebooks);
    // Flushing forces out even a part-filled page, so the audio starts on a fresh page, as the
    // format requires.
    ogg_page page;
    while (ogg_stream_flush(&ogg, &page) != 0) appendPage(page, out);
    return true;
  }

  // Encodes what the codec holds; the last page is flushed at the end.
  void drain(std::string& out) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&ogg, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&ogg, &page) != 0) appendPage(page, out);
      }
    }
  }
};

}  // namespace

std::optional<std::string> encodeVorbis(const Pcm& pcm, float quality) {
  std::string out;
  VorbisStream stream;
  int channels = static_cast<int>(pcm.channels.size());
  if (!stream.start(channels, pcm.rate, quality, out)) return std::nullopt;
  size_t frames = pcm.frames();
  for (size_t at = 0; at < frames; at += kBlockFrames) {
    // The last block may be short: 10000 frames go in as 4096, 4096 and 1808.
    int count = static_cast<int>(std::min<size_t>(kBlockFrames, frames - at));
    float** buffer = vorbis_analysis_buffer(&stream.dsp, count);
    for (int c = 0; c < channels; ++c) std::memcpy(buffer[c], pcm.channels[c].data() + at, count * sizeof(float));
    vorbis_analysis_wrote(&stream.dsp, count);
    stream.drain(out);
  }
  // A count of 0 tells the encoder that no more samples follow, so it can finish the audio it held
  // back for overlap.
  vorbis_analysis_wrote(&stream.dsp, 0);
  stream.drain(out);
  ogg_page page;
  while (ogg_stream_flush(&stream.ogg, &page) != 0) appendPage(page, out);
  return out;
}

}  // namespace sound
