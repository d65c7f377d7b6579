/*
 * Opens the default output through SDL and lets its audio callback pull stereo float samples from
 * the mixer. The device keeps only a raw mixer pointer inside SDL, so the mixer must outlive it.
 */
#include <SDL.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

namespace {
class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(SDL_AudioDeviceID id, int bufferFrames) : id_(id), bufferFrames_(bufferFrames) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);  // returns once the callback has finished
    // Balances the SDL_InitSubSystem call made on opening; SDL counts these per subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::string Describe() const override {
    return std::string("SDL ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
           std::to_string(bufferFrames_) + " frames per buffer";
  }

 private:
  SDL_AudioDeviceID id_;
  int bufferFrames_;
};

void Callback(void* user, Uint8* stream, int len) {
  // A stereo float frame takes 8 bytes, so a 4096-byte buffer asks for 512 frames.
  static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer* mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: the play follows the music clock closely
  want.callback = Callback;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the card
  if (id == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Uses the buffer size SDL actually granted, which may differ from the 512 requested.
  auto device = std::make_unique<SdlAudioDevice>(id, int(have.samples));
  // SDL opens devices paused; callbacks start with this call.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

}  // namespace engine
