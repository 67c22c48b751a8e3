#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerCore.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {
namespace {

// The machine's output through SDL, in 32-bit float, converted by SDL where the hardware wants another
// format. The mixer renders inside SDL's callback, on SDL's audio thread.
class SdlAudioDevice final : public AudioDevice
{
public:
    SdlAudioDevice(std::shared_ptr<Detail::MixerCore> core, SDL_AudioDeviceID device)
        : _core(std::move(core))
        , _device(device)
    {}

    ~SdlAudioDevice() override
    {
        // Closing waits for a callback that is running, so the core outlives every render.
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Description() const override
    {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver ? driver : "unknown";
    }

    void Start() { SDL_PauseAudioDevice(_device, 0); }

    static void Callback(void* userData, Uint8* stream, int length)
    {
        static_cast<Detail::MixerCore*>(userData)->Render(
            reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * AudioMixer::Channels));
    }

private:
    std::shared_ptr<Detail::MixerCore> _core;
    SDL_AudioDeviceID _device;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSystemAudioDevice(AudioMixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Info("Audio: no sound output ({}); the game runs silent", SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::Channels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = mixer.Core().get();
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
    {
        Log::Info("Audio: no sound output ({}); the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>();
    }
    auto opened = std::make_unique<SdlAudioDevice>(mixer.Core(), device);
    opened->Start();
    return opened;
}

} // namespace Engine
