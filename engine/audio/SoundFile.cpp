/*
 * Decodes WAV and Ogg Vorbis bytes into interleaved floats and encodes floats as 16-bit WAV. Read
 * loads the whole file, picks the decoder by the first four bytes and logs a failure. The WAV
 * reader walks the chunks, remembering the format until the data chunk arrives, while the Ogg
 * reader lets vorbisfile pull from memory through three callbacks. Both return whole frames and
 * refuse rates above kMaxSampleRate.
 */
#include "engine/audio/SoundFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Above any real recording; also keeps the WAV header's byte rate within 32 bits.
constexpr int kMaxSampleRate = 768000;

// Little-endian, as RIFF stores numbers. The top byte is widened to unsigned before its shift,
// since shifting it as an int could reach the sign bit. The caller must make sure that four bytes
// are there.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// A chunk's four-letter name, byte by byte: GCC's -O3 takes an initializer-list insert into the
// reserved buffer for an overflow it is not.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// One sample of `bits` at `p` as -1..1 (format 1 = integer PCM, 3 = IEEE float).
float Sample(const std::uint8_t* p, int format, int bits) {
  if (format == 3) {
    float f;
    std::memcpy(&f, p, 4);
    // NaN and infinity become silence, so they cannot spread into later mixing.
    return std::isfinite(f) ? f : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      // The cast brings back the sign: bytes FF FF become -1, not 65535.
      return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the 24-bit sign by hand: 0xFFFFFF is 16777215, and less 16777216 it is -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      // Only 32-bit integers get here, because ReadWav admits no other widths.
      return static_cast<float>(static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                                          (std::uint32_t{p[3]} << 24))) /
             2147483648.0f;
  }
}

// A read position over bytes owned by the caller; at stays within 0 and bytes.size(), which
// OggRead's subtraction relies on.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Follows fread: copies what is left at most and returns the number of items, so 0 tells
// vorbisfile that the data has ended.
size_t OggRead(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  const size_t n = std::min(size * count, r->bytes.size() - r->at);
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
  return size == 0 ? 0 : n / size;
}
int OggSeek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                 : static_cast<ogg_int64_t>(r->bytes.size());
  const ogg_int64_t to = base + offset;
  // A target outside the bytes is refused and the position stays as it was; the very end is
  // allowed.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->at = static_cast<std::size_t>(to);
  return 0;
}
long OggTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

}  // namespace

std::optional<SoundData> SoundFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Sound file not found: " + path);
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<SoundData> sound;
  // The content decides, not the file's extension; whatever does not begin with an Ogg page is
  // tried as WAV.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    sound = ReadOgg(bytes);
  else
    sound = ReadWav(bytes);
  if (!sound) Log::Warning("Sound file unreadable: " + path);
  return sound;
}

std::optional<SoundData> SoundFile::ReadWav(std::span<const std::uint8_t> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // These stay 0 until a "fmt " chunk is read, so a data chunk that comes before it fails the
  // format check.
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition ensures that body is
    // within the file. A chunk claiming more bytes than remain rejects the whole file.
    if (size > b.size() - body) return std::nullopt;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      // The sub-format tag takes bytes 24 and 25 of the chunk, hence the minimum size of 26.
      if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // extensible: the sub-format's tag
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      const bool known = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                         (format == 3 && bits == 32);
      // Besides refusing unknown formats, this keeps the divisions by width and channels below
      // from dividing by zero.
      if (!known || channels <= 0 || rate <= 0 || rate > kMaxSampleRate) return std::nullopt;
      const std::size_t width = static_cast<std::size_t>(bits / 8);
      SoundData sound{channels, rate, {}};
      // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 values, of which 4 are kept.
      const std::size_t count = size / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
      sound.samples.reserve(count);
      for (std::size_t i = 0; i < count; ++i) sound.samples.push_back(Sample(b.data() + body + i * width, format, bits));
      return sound;
    }
    // A chunk of 5 bytes is followed by one byte of padding, so the next header starts 6 bytes
    // after the body.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<SoundData> SoundFile::ReadOgg(std::span<const std::uint8_t> bytes) {
  MemoryReader reader{bytes};
  OggVorbis_File file;
  // There is no close callback, as the bytes belong to the caller. The reader must outlive the
  // file object, which uses its address until ov_clear.
  const ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&file, -1);
  if (info->rate > kMaxSampleRate) {
    // Once the file is open, every way out has to pass through ov_clear to release the decoder's
    // memory.
    ov_clear(&file);
    return std::nullopt;
  }
  SoundData sound{info->channels, static_cast<int>(info->rate), {}};
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Gives up to 4096 frames per call, often fewer, with one array per channel; the loop below
    // interleaves them. Zero means the end of the stream.
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {  // a damaged page: keep what was decoded
      Log::Warning("Ogg Vorbis stream damaged; decoded " + std::to_string(sound.samples.size()) + " samples");
      break;
    }
    if (frames == 0) break;
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][f]);
  }
  ov_clear(&file);
  return sound;
}

std::vector<std::uint8_t> SoundFile::EncodeWav(const SoundData& sound) {
  // Two bytes per value, since the output is always 16-bit PCM.
  const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
  // data.
  PutU32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(sound.channels));
  PutU32(out, static_cast<std::uint32_t>(sound.frequency));
  // Widened: a caller's odd rate and channel count must not overflow.
  PutU32(out, static_cast<std::uint32_t>(static_cast<std::int64_t>(sound.frequency) * sound.channels * 2));
  // Bytes per frame: 4 for stereo.
  PutU16(out, static_cast<std::uint16_t>(sound.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (float s : sound.samples) {
    // Non-finite values are replaced before the clamp, because clamping would let NaN through to
    // the integer conversion.
    const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767, whereas
    // 32768 would not fit in 16 signed bits.
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(clamped * 32767.0f))));
  }
  return out;
}

}  // namespace engine
