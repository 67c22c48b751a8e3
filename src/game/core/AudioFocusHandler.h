#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class AudioMixer;
class Loop;
} // namespace Engine

namespace Quellmark::Core {

// Silences the game while it is in the background or without focus, and lets it sound again when it
// comes back; destroyed, it leaves the sound on.
class AudioFocusHandler final : public Engine::Component
{
public:
    AudioFocusHandler(Engine::Loop& loop, Engine::AudioMixer& mixer);

    // The same rule for callers without a handler: the mixer is touched only when the value changes.
    static void SetAudioListenerPaused(Engine::AudioMixer& mixer, bool paused);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPauseChanged(bool paused);
    void OnFocusChanged(bool focused);

    Engine::Loop& _loop;
    Engine::AudioMixer& _mixer;
};

} // namespace Quellmark::Core
