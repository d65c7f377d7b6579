/*
 * Decodes a whole Ogg Vorbis stream from memory into interleaved floats at one rate and channel
 * count. The callbacks let vorbisfile read and seek in the buffer, and the first section sets the
 * output format. Blocks at that rate go straight to the output, while blocks at another rate
 * collect in a side buffer that is resampled and appended before later sections, so playing order
 * is kept.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio_decode {

namespace {
struct Memory {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Follows fread: the result counts whole items, not bytes, and is 0 at the end. The check for size
// 0 also prevents the division below from failing.
size_t Read(void* ptr, size_t size, size_t n, void* src) {
  auto* m = static_cast<Memory*>(src);
  if (size == 0) return 0;
  size_t want = size * n;
  size_t have = std::min(want, m->size - m->pos);
  std::memcpy(ptr, m->data + m->pos, have);
  m->pos += have;
  return have / size;
}

int Seek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(m->size)) return -1;
  m->pos = size_t(to);
  return 0;
}

long Tell(void* src) { return long(static_cast<Memory*>(src)->pos); }

// Appends interleaved frames at `from` Hz to `out` at `to` Hz, by linear interpolation.
void ResampleAppend(const std::vector<float>& in, int channels, long from, long to, std::vector<float>& out) {
  const size_t frames = in.size() / size_t(channels);
  // Adding half of `from` rounds to the nearest frame count: 1000 frames from 22050 to 44100 Hz
  // give 2000.5, cut to 2000.
  const size_t outFrames = size_t((double(frames) * double(to) + double(from) / 2) / double(from));
  out.reserve(out.size() + outFrames * size_t(channels));
  const double step = double(from) / double(to);
  for (size_t j = 0; j < outFrames; ++j) {
    double pos = double(j) * step;
    // Positions near the end have no right-hand neighbour, so both indices stop at the last frame.
    // In that example, output 3 lies at 1.5, midway between frames 1 and 2, while output 1999 lies
    // at 999.5 and repeats frame 999.
    size_t i0 = std::min(size_t(pos), frames - 1);
    size_t i1 = std::min(i0 + 1, frames - 1);
    float frac = float(pos - double(i0));
    for (int c = 0; c < channels; ++c) {
      float a = in[i0 * size_t(channels) + size_t(c)], b = in[i1 * size_t(channels) + size_t(c)];
      out.push_back(a + (b - a) * frac);
    }
  }
}
}  // namespace

bool DecodeOgg(const uint8_t* data, size_t size, Pcm& out, std::string& error) {
  Memory mem{data, size, 0};
  // No close callback is given, because the bytes belong to the caller; ov_clear frees only the
  // decoder's own state.
  ov_callbacks cb{Read, Seek, nullptr, Tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  // From here on each way out has to call ov_clear, since vf is a plain C struct with no
  // destructor.
  vorbis_info* info = ov_info(&vf, -1);
  int channels = info ? info->channels : 0;
  long rate = info ? info->rate : 0;
  if (channels <= 0 || rate <= 0) {
    ov_clear(&vf);
    error = "bad Ogg Vorbis header";
    return false;
  }
  // With several sections the open leaves the stream past the first one: start from the beginning.
  if (ov_streams(&vf) > 1 && ov_raw_seek(&vf, 0) != 0) {
    ov_clear(&vf);
    error = "chained Ogg Vorbis stream cannot be read from its start";
    return false;
  }
  // The total only sizes the reservation. A negative result is an error code and is skipped, and
  // the loop below finds the real length.
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0) out.samples.reserve(size_t(total) * size_t(channels));
  // A chained stream may change its rate from one section to the next: such a section is gathered
  // whole and resampled to the first section's rate, so the clip plays at one speed throughout.
  std::vector<float> other;
  long otherRate = rate;
  auto flushOther = [&] {
    if (!other.empty()) ResampleAppend(other, channels, otherRate, rate, out.samples);
    other.clear();
  };
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long frames = ov_read_float(&vf, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the data: go on with the rest
    if (frames < 0) {
      ov_clear(&vf);
      error = "corrupt Ogg Vorbis data";
      return false;
    }
    vorbis_info* now = ov_info(&vf, section);
    if (now && now->channels != channels) {
      ov_clear(&vf);
      error = "Ogg Vorbis stream changes its channel count";
      return false;
    }
    long sectionRate = now ? now->rate : rate;
    if (sectionRate <= 0) {
      ov_clear(&vf);
      error = "bad Ogg Vorbis section header (sample rate " + std::to_string(sectionRate) + ")";
      return false;
    }
    // On a rate change the gathered samples are written out first. For sections at 44100, 22050
    // and 44100 Hz, the return to 44100 appends the resampled middle part before the third section
    // goes directly to the output.
    if (sectionRate != otherRate) {
      flushOther();
      otherRate = sectionRate;
    }
    std::vector<float>& into = sectionRate == rate ? out.samples : other;
    // vorbisfile returns one array per channel, so the samples are interleaved here.
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) into.push_back(pcm[c][i]);
  }
  // The stream may end inside a section at another rate, whose samples are still waiting.
  flushOther();
  ov_clear(&vf);
  out.channels = channels;
  out.frequency = int(rate);
  if (out.samples.empty()) {
    error = "no audio frames";
    return false;
  }
  return true;
}

}  // namespace engine::audio_decode
