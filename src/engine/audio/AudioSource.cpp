/*
 * Each call on a source locks the mixer, finds the voice by the lease's index and reads or changes
 * its fields. Play and Stop do not touch the position: they set flags and leave a short tail of
 * what was sounding, and Play also raises a counter that makes the render start the clip again.
 * IsPlaying and Time report how far the render has come.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/MixerCore.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Runs `change` on the voice under the mixer's lock.
template <typename F>
decltype(auto) WithVoice(Detail::SourceLease& lease, F change)
{
    // The index is looked up on each call, since a new source can move the voices. The lambdas
    // here return copies, so nothing points into the voice once the lock is gone.
    std::lock_guard lock(lease.Core->Mutex);
    return change(lease.Core->Voices[static_cast<std::size_t>(lease.Index)]);
}

// A voice that the render has started goes on for a moment, fading, after it is stopped or restarted.
void FadeOutIfSounding(Detail::MixerVoice& voice)
{
    if (!voice.Playing || voice.Paused || !voice.Clip || voice.RenderedGeneration != voice.Generation)
        return;
    voice.Tail = Detail::VoiceTail{voice.Clip, voice.Position, Detail::StepOf(*voice.Clip, voice.Pitch),
                                   voice.Loop, voice.Gain,     Detail::VoiceTailFrames};
}

} // namespace

Detail::SourceLease& AudioSource::Lease() const
{
    if (!_lease)
        throw InvalidOperationError("The audio source is empty");
    return *_lease;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // The old clip may be the last reference; it goes after the lock, on this thread.
    WithVoice(Lease(), [&clip](Detail::MixerVoice& voice) {
        if (voice.Clip == clip)
            return;
        FadeOutIfSounding(voice);
        voice.Playing = false;
        std::swap(voice.Clip, clip);
    });
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Clip; });
}

void AudioSource::SetVolume(float volume)
{
    // std::max with NaN as its first argument would return the NaN, so it is caught before.
    const float value = std::isnan(volume) ? 0.0f : std::max(volume, 0.0f);
    WithVoice(Lease(), [value](Detail::MixerVoice& voice) { voice.Volume = value; });
}

float AudioSource::Volume() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Volume; });
}

void AudioSource::SetPitch(float pitch)
{
    // The lower bound keeps the step above 0, so the clip moves forward.
    const float value = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 1.0f / 16, 16.0f);
    WithVoice(Lease(), [value](Detail::MixerVoice& voice) { voice.Pitch = value; });
}

float AudioSource::Pitch() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Pitch; });
}

void AudioSource::SetLoop(bool loop)
{
    WithVoice(Lease(), [loop](Detail::MixerVoice& voice) { voice.Loop = loop; });
}

bool AudioSource::Loop() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Loop; });
}

void AudioSource::SetGroup(AudioGroupId group)
{
    // Not checked here: an id with no group yet takes effect once that group is added.
    WithVoice(Lease(), [group](Detail::MixerVoice& voice) { voice.Group = group; });
}

AudioGroupId AudioSource::Group() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Group; });
}

void AudioSource::Play()
{
    WithVoice(Lease(), [](Detail::MixerVoice& voice) {
        // Goes first, because it reads the flags and compares the counter that the next lines
        // change.
        FadeOutIfSounding(voice);
        voice.Playing = voice.Clip != nullptr;
        voice.Paused = false;
        ++voice.Generation;
    });
}

void AudioSource::Stop()
{
    WithVoice(Lease(), [](Detail::MixerVoice& voice) {
        FadeOutIfSounding(voice);
        voice.Playing = false;
        voice.Paused = false;
    });
}

void AudioSource::Pause()
{
    WithVoice(Lease(), [](Detail::MixerVoice& voice) {
        // Playing stays set, which is what lets UnPause go on; a stopped voice ignores the call.
        if (voice.Playing)
            voice.Paused = true;
    });
}

void AudioSource::UnPause()
{
    WithVoice(Lease(), [](Detail::MixerVoice& voice) { voice.Paused = false; });
}

bool AudioSource::IsPlaying() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) { return voice.Playing && !voice.Paused; });
}

double AudioSource::Time() const
{
    return WithVoice(Lease(), [](Detail::MixerVoice& voice) {
        // After a Play the position still belongs to the previous run until the render picks up
        // the new one, so it reads as 0.
        if (!voice.Clip || voice.RenderedGeneration != voice.Generation)
            return 0.0;
        return voice.Position / voice.Clip->SampleRate();
    });
}

} // namespace Engine
