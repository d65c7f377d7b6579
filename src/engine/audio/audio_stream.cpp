/*
 * Shares a small ring of decoded chunks between the mixer and a worker. Prefetch posts fill_, and
 * FillAhead then claims a slot under ring_, decodes with ring_ released, publishes the slot under
 * ring_ and wakes waiters. Chunk moves the voice's place and either returns a ready slot, decodes
 * the chunk itself or waits on filled_. Where both locks are held, ring_ is taken before decoder_,
 * and that order has to stay.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_reader.h"
#include "engine/loop/worker_pool.h"

namespace engine {

std::shared_ptr<AudioStream> AudioStream::Open(AudioClipPtr clip) {
  if (!clip || !clip->streamed()) return nullptr;
  std::unique_ptr<audio_decode::Reader> reader = clip->OpenReader();
  if (!reader || reader->channels() != clip->channels()) return nullptr;
  std::shared_ptr<AudioStream> stream(new AudioStream(std::move(clip), std::move(reader)));
  // Built once: each read-ahead request reposts it, which allocates nothing.
  stream->fill_ =
      std::make_shared<const std::function<void()>>([weak = std::weak_ptr<AudioStream>(stream)] { FillAhead(weak); });
  return stream;
}

AudioStream::AudioStream(AudioClipPtr clip, std::unique_ptr<audio_decode::Reader> reader)
    : clip_(std::move(clip)), reader_(std::move(reader)) {
  // Each slot gets its full size once, so decoding never reallocates and sample pointers stay
  // stable.
  for (Slot& s : slots_) s.pcm.resize(size_t(kChunkFrames) * size_t(clip_->channels()));
}

// Rounds up so that a partial last chunk counts: 20000 frames make (20000 + 8191) / 8192 = 3
// chunks.
int64_t AudioStream::ChunkCount() const { return (int64_t(clip_->samples()) + kChunkFrames - 1) / kChunkFrames; }

int64_t AudioStream::After(int64_t chunk, int i, bool loop) const {
  const int64_t n = ChunkCount(), c = chunk + i;
  if (c >= 0 && c < n) return c;
  if (!loop) return -1;
  // C++ keeps the sign in %, hence the second step: with 3 chunks, the one before chunk 0 is -1 %
  // 3 = -1, plus 3, giving chunk 2.
  return ((c % n) + n) % n;
}

AudioStream::Slot* AudioStream::FindLocked(int64_t chunk) {
  for (Slot& s : slots_)
    if (s.chunk == chunk) return &s;
  return nullptr;
}

bool AudioStream::NextMissingLocked(int64_t* chunk, Slot** slot) {
  // A chunk is wanted from one before the voice to six ahead, eight in all, matching the slots.
  // The one behind is kept for History, which looks backwards.
  auto wanted = [this](int64_t c) {
    for (int i = -1; i < kSlots - 1; ++i)
      if (After(current_, i, loop_) == c) return true;
    return false;
  };
  for (int i = 0; i < kSlots - 1; ++i) {
    int64_t c = After(current_, i, loop_);
    if (c < 0) return false;
    // A slot still being written counts as found, so two fillers never decode the same chunk.
    if (FindLocked(c)) continue;
    Slot* victim = nullptr;
    // An empty slot ends the search at once; otherwise the first slot outside the wanted range is
    // reused. A slot being written is never taken.
    for (Slot& s : slots_) {
      if (s.writing) continue;
      if (s.chunk < 0) {
        victim = &s;
        break;
      }
      if (!victim && !wanted(s.chunk)) victim = &s;
    }
    if (!victim) return false;
    *chunk = c;
    *slot = victim;
    return true;
  }
  return false;
}

void AudioStream::Decode(int64_t chunk, Slot& slot) {
  const int64_t first = chunk * kChunkFrames;
  // The last chunk may be short: with 20000 frames, chunk 2 starts at 16384 and holds 3616.
  const int want = int(std::min<int64_t>(kChunkFrames, clip_->samples() - first));
  int got = 0;
  {
    // The mixer and a worker can be decoding different chunks at the same moment, but the reader
    // has a single position.
    std::lock_guard<std::mutex> lock(decoder_);
    got = reader_->Read(first, slot.pcm.data(), want);
  }
  // Corrupt data plays as silence rather than leaving the chunk short.
  std::fill(slot.pcm.begin() + std::ptrdiff_t(got) * clip_->channels(),
            slot.pcm.begin() + std::ptrdiff_t(want) * clip_->channels(), 0.f);
  slot.frames = want;
}

const float* AudioStream::Chunk(int64_t frame, bool loop, int64_t* first, int* count) {
  std::unique_lock<std::mutex> lock(ring_);
  frame = std::clamp<int64_t>(frame, 0, std::max(0, clip_->samples() - 1));
  const int64_t c = frame / kChunkFrames;
  // Moving the place first shifts the wanted range, which is what frees old slots for the search
  // below.
  current_ = c;
  loop_ = loop;
  for (;;) {
    Slot* s = FindLocked(c);
    if (s && !s->writing) {
      *first = c * kChunkFrames;
      *count = s->frames;
      // The pointer outlives the lock. That holds because current_ keeps this chunk in the wanted
      // range, so no filler reuses its slot until a later call moves the place.
      return s->pcm.data();
    }
    if (!s) {
      int64_t next;
      Slot* victim = nullptr;
      // The chunk playing is the first one missing ahead, so this finds it and a slot for it.
      if (NextMissingLocked(&next, &victim) && next == c) {
        victim->chunk = c;
        victim->writing = true;
        Decode(c, *victim);
        victim->writing = false;
        ++mixerFills_;
        continue;
      }
    }
    // Waiting releases ring_, so slots may change meanwhile; the loop looks the chunk up again
    // instead of relying on what it found before.
    filled_.wait(lock);  // a worker is filling it, or the last free slot
  }
}

void AudioStream::History(double from, double step, int n, int channel, bool loop, float gain, float* out) {
  std::lock_guard<std::mutex> lock(ring_);
  const int ch = clip_->channels();
  const double len = clip_->samples();
  const Slot* cached = nullptr;
  auto sample = [&](int64_t i, float* v) {
    const int64_t c = i / kChunkFrames;
    if (!cached || cached->chunk != c) {
      const Slot* s = FindLocked(c);
      if (!s || s->writing) return false;
      cached = s;
    }
    *v = cached->pcm[size_t(i - c * kChunkFrames) * size_t(ch) + size_t(channel)];
    return true;
  };
  for (int j = 0; j < n; ++j) {
    out[j] = 0;
    // Output runs from oldest to newest: with n = 4, step = 1 and from = 10, the frames are 7, 8,
    // 9, 10.
    double p = from - (n - 1 - j) * step;
    if (p < 0 || p >= len) {
      if (!loop) continue;
      p = std::fmod(p, len);
      if (p < 0) p += len;
    }
    int64_t i0 = int64_t(p);
    int64_t i1 = std::min<int64_t>(i0 + 1, int64_t(len) - 1);
    float f = float(p - double(i0)), a, b;
    if (sample(i0, &a) && sample(i1, &b)) out[j] = (a + (b - a) * f) * gain;
  }
}

void AudioStream::Prefetch(WorkerPool& workers) {
  {
    std::lock_guard<std::mutex> lock(ring_);
    int64_t chunk;
    Slot* slot;
    if (queued_ || !NextMissingLocked(&chunk, &slot)) return;
    queued_ = true;
  }
  workers.Post(fill_);
}

void AudioStream::FillAhead(const std::weak_ptr<AudioStream>& weak) {
  for (;;) {
    // The strong reference lasts for one pass only, so a worker delays the stream's destruction by
    // at most the chunk in hand.
    std::shared_ptr<AudioStream> s = weak.lock();
    if (!s) return;  // the voice is gone
    int64_t chunk;
    Slot* slot;
    {
      std::lock_guard<std::mutex> lock(s->ring_);
      // queued_ is cleared under the same lock as the search that found nothing, so a later
      // Prefetch can post again and no request is lost in between.
      if (!s->NextMissingLocked(&chunk, &slot)) {
        s->queued_ = false;
        return;
      }
      slot->chunk = chunk;
      slot->writing = true;
    }
    s->Decode(chunk, *slot);  // the mixer reads no slot while it is being written
    {
      std::lock_guard<std::mutex> lock(s->ring_);
      slot->writing = false;
      ++s->workerFills_;
    }
    s->filled_.notify_all();
  }
}

}  // namespace engine
