#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class WorkerPool;

// What one voice of a streamed clip plays from: a ring of decoded chunks around the voice's place,
// kept filled ahead of it by the engine's I/O workers. The mixer (under its lock) asks for the chunk
// holding a frame; a chunk that is not there yet (after a seek, or when the workers fall behind) is
// decoded there and then, so what is heard is always the clip itself and never a gap.
class AudioStream {
 public:
  static constexpr int kChunkFrames = 8192;  // 0.19 s at 44100 Hz
  static constexpr int kSlots = 8;           // the chunk before, the one playing, six ahead

  // Null when the clip is not streamed or its bytes do not open.
  static std::shared_ptr<AudioStream> Open(AudioClipPtr clip);

  // The mixer: interleaved samples of the chunk holding `frame` (clamped to the clip), which starts
  // at frame *first and holds *count frames. The chunk stays valid until the next call. `loop` says
  // that the voice wraps to the start at the end, so the chunks after the last are the first ones.
  const float* Chunk(int64_t frame, bool loop, int64_t* first, int* count);
  // The mixer's spectrum: the samples of `channel` at frames from-(n-1)*step .. from (linearly
  // interpolated, wrapping when `loop`), zeros where the ring holds nothing; never decodes.
  void History(double from, double step, int n, int channel, bool loop, float gain, float* out);

  // The main thread, once a frame: when a chunk ahead of the voice is missing and no fill is queued,
  // queues one on `workers`; makes no heap allocation.
  void Prefetch(WorkerPool& workers);
  // Chunks decoded so far, on the workers and by the mixer (tests).
  int workerFills() const { return workerFills_.load(); }
  int mixerFills() const { return mixerFills_.load(); }

 private:
  struct Slot {
    int64_t chunk = -1;  // which chunk it holds; -1 none
    bool writing = false;
    std::vector<float> pcm;
    int frames = 0;
  };
  explicit AudioStream(AudioClipPtr clip, std::unique_ptr<audio_decode::Reader> reader);
  int64_t ChunkCount() const;
  // The chunk `i` places after `chunk` in playing order; -1 past the end.
  int64_t After(int64_t chunk, int i, bool loop) const;
  Slot* FindLocked(int64_t chunk);
  // The next chunk ahead of the voice that no slot holds or is filling, and a slot to fill it in.
  bool NextMissingLocked(int64_t* chunk, Slot** slot);
  // Decodes `chunk` into `slot` (the decoder's lock is taken inside).
  void Decode(int64_t chunk, Slot& slot);
  static void FillAhead(const std::weak_ptr<AudioStream>& self);

  AudioClipPtr clip_;
  std::unique_ptr<audio_decode::Reader> reader_;
  std::mutex decoder_;  // guards reader_
  std::mutex ring_;     // guards the slots and the voice's place
  std::condition_variable filled_;
  std::array<Slot, kSlots> slots_;
  int64_t current_ = 0;  // the chunk the voice plays
  bool loop_ = false;
  bool queued_ = false;                                // a fill is queued or running on a worker
  std::shared_ptr<const std::function<void()>> fill_;  // FillAhead on a weak reference to the stream
  std::atomic<int> workerFills_{0}, mixerFills_{0};
};

}  // namespace engine
