/*
 * Turns samples into WAV or MP3 bytes in memory and puts finished bytes on disk. The encoders
 * touch no files, so a failed encoding leaves the target as it was. MP3 and file errors are thrown
 * as exceptions.
 */
#include "encode.h"

#include <fcntl.h>
#include <lame/lame.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace sfx {

namespace {
void Put16(std::string& s, uint16_t v) {
  s += char(v & 255);
  s += char(v >> 8);
}
// Low half first, as RIFF needs: 0x12345678 is stored as 78 56 34 12.
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xFFFF));
  Put16(s, uint16_t(v >> 16));
}
}  // namespace

std::string EncodeWav(const Pcm& pcm) {
  std::string data;
  data.reserve(pcm.s.size() * 2);
  for (float f : pcm.s) {
    // Clamps before scaling, since a sample past 1 would wrap to the opposite sign in 16 bits: 1.5
    // gives 32767, -1 gives -32767.
    long v = std::lround(std::fmax(-1.f, std::fmin(1.f, f)) * 32767);
    Put16(data, uint16_t(int16_t(v)));
  }
  std::string s = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  Put32(s, uint32_t(36 + data.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, kRate);
  Put32(s, kRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, uint32_t(data.size()));
  return s + data;
}

std::string EncodeMp3(const Pcm& pcm, int kbps) {
  lame_t l = lame_init();
  if (!l) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(l, kRate);
  lame_set_out_samplerate(l, kRate);
  lame_set_num_channels(l, 1);
  lame_set_mode(l, MONO);
  lame_set_brate(l, kbps);
  lame_set_quality(l, 2);
  lame_set_bWriteVbrTag(l, 1);
  if (lame_init_params(l) < 0) {
    lame_close(l);
    throw std::runtime_error("lame_init_params failed");
  }
  // LAME's worst case: 1.25 bytes per sample plus 7200, which also leaves room for the flush.
  std::vector<unsigned char> out(pcm.s.size() * 5 / 4 + 7200);
  int n = lame_encode_buffer_ieee_float(l, pcm.s.data(), nullptr, int(pcm.s.size()), out.data(), int(out.size()));
  if (n >= 0) {
    int tail = lame_encode_flush(l, out.data() + n, int(out.size()) - n);
    // A failed flush replaces n with its negative code, so one check below covers both calls.
    n = tail >= 0 ? n + tail : tail;
  }
  if (n < 0) {
    lame_close(l);
    throw std::runtime_error("mp3 encoding failed");
  }
  // The first frame was reserved for the info tag; fill it in now that the totals are known.
  unsigned char tag[2880];
  size_t tagSize = lame_get_lametag_frame(l, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= size_t(n)) std::copy(tag, tag + tagSize, out.begin());
  lame_close(l);
  return std::string(reinterpret_cast<char*>(out.data()), size_t(n));
}

void WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + tmp.string());
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so the loop continues from `done`.
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + tmp.string());
    }
    done += size_t(w);
  }
  // Syncing before the rename keeps a crash from leaving the final name on incomplete data.
  if (::fsync(fd) != 0 || ::close(fd) != 0) throw std::runtime_error("cannot sync " + tmp.string());
  std::filesystem::rename(tmp, file);
}

}  // namespace sfx
