#include "platform/audio/sound_encoder.h"

#include <ogg/ogg.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/resampler.h"

namespace pf::audio {
namespace {

constexpr int kOpusRate = 24000;  // Opus takes 8, 12, 16, 24 or 48 kHz; 24 keeps eSpeak's band
constexpr uint32_t kSerialNumber = 0x56524253;  // "VRBS"; one stream per image

// libsndfile's virtual I/O into a growing buffer.
struct MemorySink {
  std::vector<uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t SinkLength(void* user) {
  return sf_count_t(static_cast<MemorySink*>(user)->bytes.size());
}

sf_count_t SinkSeek(sf_count_t offset, int whence, void* user) {
  auto* sink = static_cast<MemorySink*>(user);
  sf_count_t base = whence == SEEK_CUR   ? sink->position
                    : whence == SEEK_END ? sf_count_t(sink->bytes.size())
                                         : 0;
  sink->position = std::max<sf_count_t>(0, base + offset);
  return sink->position;
}

sf_count_t SinkRead(void* buffer, sf_count_t count, void* user) {
  auto* sink = static_cast<MemorySink*>(user);
  const sf_count_t left = sf_count_t(sink->bytes.size()) - sink->position;
  const sf_count_t n = std::min(count, left);
  if (n <= 0) return 0;
  std::memcpy(buffer, sink->bytes.data() + sink->position, size_t(n));
  sink->position += n;
  return n;
}

sf_count_t SinkWrite(const void* data, sf_count_t count, void* user) {
  auto* sink = static_cast<MemorySink*>(user);
  if (count <= 0) return 0;
  const size_t end = size_t(sink->position) + size_t(count);
  if (end > sink->bytes.size()) sink->bytes.resize(end);
  std::memcpy(sink->bytes.data() + sink->position, data, size_t(count));
  sink->position += count;
  return count;
}

sf_count_t SinkTell(void* user) {
  return static_cast<MemorySink*>(user)->position;
}

uint32_t U32At(const unsigned char* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

// The length of the OpusTags packet without the padding libsndfile puts after its comments
// (half a kB, as much as a short word's speech); 0 when the body is no whole OpusTags.
size_t TagsLength(const unsigned char* body, size_t size) {
  if (size < 16 || std::memcmp(body, "OpusTags", 8) != 0) return 0;
  size_t at = 8;
  auto field = [&]() {  // a length and its bytes; false past the end
    if (size - at < 4) return false;
    const uint32_t length = U32At(body + at);
    at += 4;
    if (length > size - at) return false;
    at += length;
    return true;
  };
  if (!field() || size - at < 4) return 0;  // the vendor
  const uint32_t comments = U32At(body + at);
  at += 4;
  for (uint32_t i = 0; i < comments; ++i) {
    if (!field()) return 0;
  }
  return at;
}

// libsndfile draws the stream's serial number from the clock: every page gets a fixed one
// instead (and its checksum again); the comment page loses its padding.
bool TidyPages(std::vector<uint8_t>* image) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, long(image->size()));
  std::memcpy(buffer, image->data(), image->size());
  ogg_sync_wrote(&sync, long(image->size()));
  std::vector<uint8_t> out;
  out.reserve(image->size());
  size_t read = 0;
  ogg_page page;
  int result;
  while ((result = ogg_sync_pageout(&sync, &page)) == 1) {
    read += size_t(page.header_len + page.body_len);
    std::vector<unsigned char> header(page.header, page.header + page.header_len);
    const size_t segments = header[26];
    const bool one_packet = segments > 0 && page.header[27 + segments - 1] < 255 &&
                            ogg_page_continued(&page) == 0 && ogg_page_packets(&page) == 1;
    const size_t tags = one_packet ? TagsLength(page.body, size_t(page.body_len)) : 0;
    if (tags > 0) {  // the lacing of the shorter packet: 255s and the rest
      header.resize(27);
      for (size_t left = tags;; left -= 255) {
        header.push_back(static_cast<unsigned char>(std::min<size_t>(left, 255)));
        if (left < 255) break;
      }
      header[26] = static_cast<unsigned char>(header.size() - 27);
      page.body_len = long(tags);
    }
    for (int i = 0; i < 4; ++i)
      header[14 + size_t(i)] = static_cast<unsigned char>(kSerialNumber >> (8 * i));
    page.header = header.data();
    page.header_len = long(header.size());
    ogg_page_checksum_set(&page);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
  ogg_sync_clear(&sync);
  // All of it pages (not what libsndfile writes otherwise), and no page over 255 segments.
  if (result < 0 || read != image->size()) return false;
  *image = std::move(out);
  return true;
}

}  // namespace

bool EncodeOpusImage(const std::vector<float>& samples, int rate, std::vector<uint8_t>* image) {
  if (rate <= 0) return false;
  const std::vector<float> speech =
      rate == kOpusRate ? samples : Resample(samples, rate, kOpusRate);

  MemorySink sink;
  SF_VIRTUAL_IO io = {SinkLength, SinkSeek, SinkRead, SinkWrite, SinkTell};
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.samplerate = kOpusRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
  if (file == nullptr) return false;
  // libsndfile's scale for Opus: 0 is 256 kbit/s, 1 is 6 kbit/s.
  double level = 1.0 - double(kOpusSpeechBitrate - 6000) / 250000.0;
  const bool set = sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE;
  const sf_count_t frames = sf_count_t(speech.size());
  const bool written = set && sf_writef_float(file, speech.data(), frames) == frames;
  const bool closed = sf_close(file) == 0;
  if (!written || !closed || !TidyPages(&sink.bytes)) return false;
  *image = std::move(sink.bytes);
  return true;
}

}  // namespace pf::audio
