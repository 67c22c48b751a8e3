#pragma once

namespace Engine {
class AudioMixer;
}

namespace Quellmark {

// Makes <AudioSource> known to the template loader: an object with an AudioSourceView whose voice
// comes from the mixer of the innermost live AudioTemplateMixer. Built while no mixer is set, the
// object has no view, and the voice pool that wants it stays unregistered.
void RegisterAudioElements();

// Lends `mixer` to the <AudioSource> elements built while it lives.
class AudioTemplateMixer final
{
public:
    explicit AudioTemplateMixer(Engine::AudioMixer& mixer);
    ~AudioTemplateMixer();
    AudioTemplateMixer(const AudioTemplateMixer&) = delete;
    AudioTemplateMixer& operator=(const AudioTemplateMixer&) = delete;

private:
    Engine::AudioMixer* _previous;
};

} // namespace Quellmark
