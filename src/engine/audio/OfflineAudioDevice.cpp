/*
 * Pulls frames from the mixer's core into a buffer on the calling thread, and passes them to a WAV
 * writer while one is set. After FollowLoop the same Render also runs from an end-of-frame hook.
 */
#include "engine/audio/OfflineAudioDevice.h"

#include "engine/async/Loop.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerCore.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Error.h"

#include <cmath>

namespace Engine {

OfflineAudioDevice::OfflineAudioDevice(AudioMixer& mixer)
    : _core(mixer.Core())
{}

// The frame hook is skipped once this device's lifetime has ended.
OfflineAudioDevice::~OfflineAudioDevice() = default;

std::span<const float> OfflineAudioDevice::Render(int frames)
{
    if (frames <= 0)
        return {};
    _buffer.resize(static_cast<std::size_t>(frames) * AudioMixer::Channels);
    _core->Render(_buffer.data(), frames);
    _framesRendered += frames;
    if (_recording)
        _recording->Write(_buffer);
    return _buffer;
}

void OfflineAudioDevice::RecordTo(const std::filesystem::path& file)
{
    _recording = std::make_unique<WavWriter>(file, AudioMixer::Channels, AudioMixer::SampleRate);
}

void OfflineAudioDevice::StopRecording()
{
    if (_recording)
        _recording->Close();
    _recording.reset();
}

void OfflineAudioDevice::FollowLoop(Loop& loop)
{
    if (_loop && _loop != &loop)
        throw InvalidOperationError("An offline audio device follows one frame loop");
    // A repeated call only resets the count below, so the hook is not added twice.
    if (!_loop)
        loop.AddHook(FramePhase::EndOfFrame, Callback<void()>(this, &OfflineAudioDevice::OnFrameEnd));
    _loop = &loop;
    _followStart = loop.UnscaledTime();
    _followFrames = 0;
}

void OfflineAudioDevice::OnFrameEnd()
{
    // Measured from the start, not per frame, so rounding does not add up: at 144 frames a second
    // 306.25 samples fall due each time, and four frames give 1225, not 4 * 306 = 1224.
    const auto due = static_cast<std::int64_t>(
        std::llround((static_cast<double>(_loop->UnscaledTime()) - _followStart) * AudioMixer::SampleRate));
    if (due > _followFrames)
    {
        Render(static_cast<int>(due - _followFrames));
        _followFrames = due;
    }
}

} // namespace Engine
