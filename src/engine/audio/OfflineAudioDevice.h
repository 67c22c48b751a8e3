#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Lifetime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Loop;
class WavWriter;

namespace Detail {
struct MixerCore;
}

// Renders the mixer on the caller's thread, as much as asked for: tests render a stretch and measure
// it; a run without a display follows the frame loop's clock, on virtual time too, and can record the
// output to a WAV file.
class OfflineAudioDevice final : public AudioDevice
{
public:
    explicit OfflineAudioDevice(AudioMixer& mixer);
    ~OfflineAudioDevice() override;

    std::string Description() const override { return "offline"; }
    const LifetimeToken& Lifetime() const { return _lifetime; }

    // Mixes the next `frames` frames; the view holds them interleaved until the next call.
    std::span<const float> Render(int frames);
    // From now on, everything rendered also goes into a 16-bit WAV file, closed by StopRecording or when
    // the device goes.
    void RecordTo(const std::filesystem::path& file);
    void StopRecording();
    std::int64_t FramesRendered() const { return _framesRendered; }

    // At the end of each frame of `loop`, renders as many frames as the loop's unscaled time has moved on
    // since this call. A second call starts counting afresh; the device follows one loop only.
    void FollowLoop(Loop& loop);

private:
    void OnFrameEnd();

    std::shared_ptr<Detail::MixerCore> _core;
    std::vector<float> _buffer;
    std::unique_ptr<WavWriter> _recording;
    std::int64_t _framesRendered = 0;
    Loop* _loop = nullptr;
    double _followStart = 0;
    std::int64_t _followFrames = 0;
    LifetimeToken _lifetime;
};

} // namespace Engine
