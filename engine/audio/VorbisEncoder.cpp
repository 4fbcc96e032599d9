/*
 * Turns interleaved float samples into the bytes of an Ogg Vorbis stream held in memory. The three
 * header packets go first and are flushed to their own pages, then samples enter libvorbis in
 * chunks. After each chunk, finished blocks become packets, packets fill Ogg pages, and full pages
 * are appended to one byte vector. A zero-length write ends the stream, and a last flush writes
 * out the partly filled page.
 */
#include "engine/audio/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The libvorbis objects of one encode, released together.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool analysis = false;
  bool streamReady = false;
  std::vector<std::uint8_t> out;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // The flags matter because a refused setup returns before the block, dsp and stream are
  // initialised. The block goes before the dsp state it belongs to, and the info last, since the
  // dsp state points at it.
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (analysis) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  void Append(const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
  // Writes every page that is full (or all when `flush`).
  void Drain(bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) Append(page);
  }
  // One write may complete no block or several, so both loops run until libvorbis has nothing
  // left. The null packet leaves output to the bitrate calls, which hand packets over.
  void Analyse() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        Drain(false);
      }
    }
  }
};

}  // namespace

std::vector<std::uint8_t> VorbisEncoder::Encode(std::span<const float> samples, int channels, int sampleRate,
                                                float quality) {
  if (channels < 1 || sampleRate < 1) return {};
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, channels, sampleRate, std::clamp(quality, -0.1f, 1.0f)) != 0) {
    Log::Warning("Vorbis encoder refused " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
                 " Hz");
    return {};
  }
  vorbis_comment_add_tag(&e.comment, "ENCODER", "robokit");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.analysis = true;
  // Any serial number is valid; a random one keeps chained streams apart.
  ogg_stream_init(&e.stream, std::rand());
  e.streamReady = true;

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &commentHeader);
  ogg_stream_packetin(&e.stream, &codeHeader);
  e.Drain(true);  // audio starts on a fresh page, as decoders expect

  // Division drops an incomplete last frame: 2049 stereo samples give 1024 frames.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t Chunk = 1024;
  for (std::size_t done = 0; done < frames; done += Chunk) {
    const std::size_t n = std::min(Chunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t f = 0; f < n; ++f)
      for (int c = 0; c < channels; ++c) {
        const float s = samples[(done + f) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        // Infinities become silence like NaN, not full scale.
        buffer[c][f] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
      }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    e.Analyse();
  }
  // Without this, the samples still buffered would never come out as blocks.
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  e.Analyse();
  e.Drain(true);
  return std::move(e.out);
}

}  // namespace engine
