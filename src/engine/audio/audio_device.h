#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A sound output that pulls mixed frames from the mixer on its own thread.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string Describe() const = 0;
};

// The SDL audio device: 44100 Hz float stereo, the mixer called from SDL's callback thread.
// Null with `error` set when no device opens.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer* mixer, std::string* error);

}  // namespace engine
