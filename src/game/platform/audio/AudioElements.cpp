/*
 * Registers a builder for the AudioSource template element, which reads its mixer from one
 * file-level pointer that scoped guards set and restore.
 */
#include "game/platform/audio/AudioElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"
#include "game/platform/audio/AudioSourceView.h"

namespace Quellmark {

namespace {

Engine::AudioMixer* TemplateMixer = nullptr;

void BuildAudioSource(Engine::ElementContext& context)
{
    if (TemplateMixer)
        context.Object().AddComponent<AudioSourceView>(*TemplateMixer);
}

} // namespace

void RegisterAudioElements()
{
    if (!Engine::TemplateElements::IsRegistered("AudioSource"))
        Engine::TemplateElements::Register("AudioSource", &BuildAudioSource);
}

AudioTemplateMixer::AudioTemplateMixer(Engine::AudioMixer& mixer)
    : _previous(TemplateMixer)
{
    TemplateMixer = &mixer;
}

AudioTemplateMixer::~AudioTemplateMixer()
{
    // Putting the saved pointer back lets guards nest, as long as they are destroyed in reverse
    // order.
    TemplateMixer = _previous;
}

} // namespace Quellmark
