/*
 * Turns interleaved float samples into complete encoded files held in a std::string, so a decoder
 * can be tested without files on disk. A test makes a tone with Sine, passes it to Wav, Mp3 or Ogg
 * with the same channel count and rate, and can check what a decoder gives back with Frequency.
 * The calls share no state: the two library encoders set up their own and free it before
 * returning. The strings hold binary data with zero bytes, so their size counts and not a
 * terminator.
 */
#pragma once
// Small audio files made in the test: a hand-written WAV, MP3 through LAME, Ogg Vorbis through vorbisenc.
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace audio_fixtures {

// Each channel carries the same value, and the frame count is cut to a whole number: 0.5 s at
// 22050 Hz in stereo gives 11025 frames, 22050 floats.
inline std::vector<float> Sine(float hz, float seconds, int rate, int channels, float amplitude = 0.5f) {
  size_t frames = size_t(seconds * rate);
  std::vector<float> pcm(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[i * size_t(channels) + size_t(c)] = amplitude * std::sin(6.2831853f * hz * float(i) / float(rate));
  return pcm;
}

// Low byte first whatever the host's byte order, as RIFF wants it: 0x1234 becomes 34 12.
inline void Put16(std::string& s, uint16_t v) {
  s += char(v & 255);
  s += char(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xFFFF));
  Put16(s, uint16_t(v >> 16));
}

// A RIFF WAVE file of interleaved samples at `bits` (8, 16 or 24 integer; 32 float).
inline std::string Wav(const std::vector<float>& pcm, int channels, int rate, int bits) {
  bool isFloat = bits == 32;
  std::string data;
  for (float f : pcm) {
    if (bits == 8) {
      // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      data += char(uint8_t(std::lround(f * 127) + 128));
    } else if (bits == 16) {
      Put16(data, uint16_t(int16_t(std::lround(f * 32767))));
    } else if (bits == 24) {
      // Full scale is 2^23 - 1; the three low bytes of the two's complement value are the sample,
      // so negative input needs no case of its own.
      int32_t v = int32_t(std::lround(f * 8388607));
      data += char(v & 255);
      data += char((v >> 8) & 255);
      data += char((v >> 16) & 255);
    } else {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      Put32(data, u);
    }
  }
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 + 4 for LIST with INFO, 8 + 16
  // for the format chunk, 8 for the data header, then the samples. A chunk added below must be
  // counted here too.
  Put32(s, uint32_t(4 + 8 + 16 + 8 + 8 + 4 + data.size()));
  s += "WAVE";
  s += "LIST";  // a chunk the reader must skip
  Put32(s, 4);
  s += "INFO";
  s += "fmt ";
  Put32(s, 16);
  // Format tag 3 is IEEE float, 1 is integer PCM.
  Put16(s, isFloat ? 3 : 1);
  Put16(s, uint16_t(channels));
  Put32(s, uint32_t(rate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
  Put32(s, uint32_t(rate * channels * bits / 8));
  Put16(s, uint16_t(channels * bits / 8));
  Put16(s, uint16_t(bits));
  s += "data";
  Put32(s, uint32_t(data.size()));
  s += data;
  return s;
}

// MP3 at 128 kbit/s; `pcm` interleaved with 1 or 2 channels.
inline std::string Mp3(const std::vector<float>& pcm, int channels, int rate) {
  lame_t l = lame_init();
  lame_set_in_samplerate(l, rate);
  // Set equal to the input rate, as LAME may otherwise pick a lower one and resample.
  lame_set_out_samplerate(l, rate);
  lame_set_num_channels(l, channels);
  lame_set_mode(l, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(l, 128);
  // Has to follow the setters and precede the encoding, since it fixes the settings.
  lame_init_params(l);
  int frames = int(pcm.size() / size_t(channels));
  std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[size_t(i)] = pcm[size_t(i * channels)];
    // With two channels this is the second sample of the frame; with one it is the same sample as
    // the left.
    right[size_t(i)] = pcm[size_t(i * channels + channels - 1)];
  }
  // LAME's worst case for one call: 1.25 bytes per frame plus 7200.
  std::vector<unsigned char> out(size_t(frames) * 5 / 4 + 7200);
  int n = lame_encode_buffer_ieee_float(l, left.data(), right.data(), frames, out.data(), int(out.size()));
  // LAME holds samples back between calls; the flush writes the last frames behind the n bytes
  // already there.
  n += lame_encode_flush(l, out.data() + n, int(out.size()) - n);
  lame_close(l);
  return std::string(reinterpret_cast<char*>(out.data()), size_t(n));
}

// Ogg Vorbis at quality 0.4. Streams of different serial numbers put one after the other make a
// chained file.
inline std::string Ogg(const std::vector<float>& pcm, int channels, int rate, int serial = 7) {
  std::string out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet header, comments, codebooks, packet;
  ogg_page page;
  // A Vorbis stream opens with these three packets in this order; the flush below ends their page,
  // so audio starts on a fresh one.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  auto emit = [&] {
    out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
  };
  while (ogg_stream_flush(&os, &page)) emit();
  // Encodes as many blocks as the samples handed over so far allow and emits the pages that are
  // full; a partly filled page waits for later packets.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) emit();
      }
    }
  };
  int frames = int(pcm.size() / size_t(channels));
  for (int at = 0; at < frames; at += 1024) {
    int n = std::min(1024, frames - at);
    // The buffer belongs to the encoder, one array per channel; the samples count only once
    // vorbis_analysis_wrote reports them.
    float** buf = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) buf[c][i] = pcm[size_t((at + i) * channels + c)];
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  // Zero samples mark the end of the stream, which releases the last blocks; without it the tail
  // of the tone would be missing.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) emit();
  // Torn down in reverse order of setup, as the block and the analysis state refer to the info
  // cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Frequency of a tone from its rising zero crossings on channel 0, over the middle 80 % (codecs add
// near-silent lead-ins and tails) and with a little hysteresis against noise.
inline float Frequency(const float* pcm, size_t frames, int channels, int rate) {
  int crossings = 0;
  size_t first = 0, last = 0;
  bool below = false;
  for (size_t i = frames / 10; i < frames - frames / 10; ++i) {
    float v = pcm[i * size_t(channels)];
    // A crossing counts only after a dip under -0.05, so small wiggles around zero add none and a
    // tone quieter than that yields 0.
    if (v < -0.05f) below = true;
    if (below && v >= 0) {
      below = false;
      if (!crossings) first = i;
      last = i;
      ++crossings;
    }
  }
  // N crossings span N - 1 periods: 11 crossings over 1000 frames at 44100 Hz give 441 Hz. Fewer
  // than two give 0, which also avoids dividing by a zero span.
  return crossings > 1 ? float(crossings - 1) * float(rate) / float(last - first) : 0.f;
}

}  // namespace audio_fixtures
