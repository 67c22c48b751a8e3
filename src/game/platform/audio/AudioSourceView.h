#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Quellmark {

// The component of a music source or a pooled voice: one voice of the mixer, which it plays and fades.
// A clone gets a voice of its own on the same mixer.
class AudioSourceView final : public Engine::Component
{
public:
    explicit AudioSourceView(Engine::AudioMixer& mixer);
    AudioSourceView(const AudioSourceView& other);

    Engine::AudioSource& Source() { return _source; }
    bool IsPlaying() const { return _source && _source.IsPlaying(); }

    // Sets the clip, volume, pitch, loop flag and group, and starts the clip from its beginning.
    void Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, bool loop,
              Engine::AudioGroupId group);
    // Stops the voice and clears its clip.
    void Stop();
    // Linear in the voice's volume, on unscaled time; a cancelled fade stops where it is.
    Engine::Task<> FadeVolumeAsync(float targetVolume, float seconds, Engine::CancellationToken ct = {});

protected:
    void OnDestroy() override;

private:
    Engine::AudioMixer* _mixer;
    Engine::AudioSource _source;
};

} // namespace Quellmark
