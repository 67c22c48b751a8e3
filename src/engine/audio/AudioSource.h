#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>

namespace Engine {

class AudioClip;

namespace Detail {
struct SourceLease;
}

// One voice of a mixer: a clip with its volume, pitch, loop flag and group. Copies are handles to the
// same voice, which is given back to the mixer when the last handle goes. Using an empty handle throws
// InvalidOperationError.
//
// Pitch resamples the clip, so 2 plays it an octave higher in half the time. A looping clip runs from
// its last sample straight into its first. Stopping fades the voice out over a millisecond and a half
// instead of cutting it.
class AudioSource final
{
public:
    AudioSource() = default;

    explicit operator bool() const { return _lease != nullptr; }

    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip() const;
    // Linear, 0 and above.
    void SetVolume(float volume);
    float Volume() const;
    // Clamped to 1/16..16.
    void SetPitch(float pitch);
    float Pitch() const;
    void SetLoop(bool loop);
    bool Loop() const;
    // An unknown group plays through the master.
    void SetGroup(AudioGroupId group);
    AudioGroupId Group() const;

    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop();
    // Holds the voice where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // True from Play until the clip ends (never, when it loops), Stop or Pause.
    bool IsPlaying() const;
    // Seconds into the clip, at pitch 1.
    double Time() const;

private:
    friend class AudioMixer;
    explicit AudioSource(std::shared_ptr<Detail::SourceLease> lease)
        : _lease(std::move(lease))
    {}
    Detail::SourceLease& Lease() const;

    std::shared_ptr<Detail::SourceLease> _lease;
};

} // namespace Engine
