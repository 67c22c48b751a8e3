/*
 * Drives one mixer voice: Play gives it a clip and settings and starts it, a fade moves its
 * volume, and Stop or destruction takes the clip away.
 */
#include "game/platform/audio/AudioSourceView.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFade.h"

namespace Quellmark {

AudioSourceView::AudioSourceView(Engine::AudioMixer& mixer)
    : _mixer(&mixer)
    , _source(mixer.CreateSource())
{}

// The source is created anew, not copied, so a clone shares no playback with the original. _mixer
// is declared before _source and is therefore already set when CreateSource is called through it.
AudioSourceView::AudioSourceView(const AudioSourceView& other)
    : Engine::Component(other)
    , _mixer(other._mixer)
    , _source(_mixer->CreateSource())
{}

void AudioSourceView::Play(std::shared_ptr<const Engine::AudioClip> clip, float volume, float pitch, bool loop,
                           Engine::AudioGroupId group)
{
    _source.SetClip(std::move(clip));
    _source.SetVolume(volume);
    _source.SetPitch(pitch);
    _source.SetLoop(loop);
    _source.SetGroup(group);
    // Starting comes last, so that the first sound already has the new settings.
    _source.Play();
}

void AudioSourceView::Stop()
{
    // With an empty source this does nothing, which OnDestroy relies on too.
    if (!_source)
        return;
    _source.Stop();
    _source.SetClip(nullptr);
}

Engine::Task<> AudioSourceView::FadeVolumeAsync(float targetVolume, float seconds, Engine::CancellationToken ct)
{
    return Engine::FadeVolumeAsync(_source, targetVolume, seconds, ct);
}

void AudioSourceView::OnDestroy()
{
    Stop();
}

} // namespace Quellmark
