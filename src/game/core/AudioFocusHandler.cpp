/*
 * Pauses the mixer when the loop reports a pause or a loss of focus and unpauses it on the
 * opposite signal, listening from Awake until OnDestroy.
 */
#include "game/core/AudioFocusHandler.h"

#include "engine/async/Loop.h"
#include "engine/audio/AudioMixer.h"

namespace Quellmark::Core {

AudioFocusHandler::AudioFocusHandler(Engine::Loop& loop, Engine::AudioMixer& mixer)
    : _loop(loop)
    , _mixer(mixer)
{}

void AudioFocusHandler::SetAudioListenerPaused(Engine::AudioMixer& mixer, bool paused)
{
    if (mixer.IsPaused() != paused)
        mixer.SetPaused(paused);
}

void AudioFocusHandler::Awake()
{
    _loop.PauseChanged().Add({this, &AudioFocusHandler::OnPauseChanged});
    _loop.FocusChanged().Add({this, &AudioFocusHandler::OnFocusChanged});
}

void AudioFocusHandler::OnDestroy()
{
    _loop.PauseChanged().RemoveOwner(this);
    _loop.FocusChanged().RemoveOwner(this);
    // The listeners are removed first, so no later signal can pause the mixer again after this
    // last unpause.
    SetAudioListenerPaused(_mixer, false);
}

void AudioFocusHandler::OnPauseChanged(bool paused)
{
    SetAudioListenerPaused(_mixer, paused);
}

void AudioFocusHandler::OnFocusChanged(bool focused)
{
    SetAudioListenerPaused(_mixer, !focused);
}

} // namespace Quellmark::Core
