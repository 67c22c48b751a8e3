#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector3.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// Every sound of the game by audio id: music cross-fading on two sources, sound effects on pooled
// voices within each sound's limits, and the settings' volumes on the mixer. Requests never fail:
// whatever is missing makes them do nothing.
class IAudioService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAudioService> Declared{"Quellmark", "IAudioService"};

    virtual ~IAudioService() = default;

    virtual void PlayBgm(std::string audioId, float fadeSeconds = 0.5f) = 0;
    // Loads the sound's clip ahead of its first play.
    virtual Engine::Task<> PreloadAsync(std::string audioId) = 0;
    virtual void StopBgm(float fadeSeconds = 0.5f) = 0;
    virtual void PlaySfx(std::string_view audioId) = 0;
    // A handle for StopSfxLoop; 0 when refused.
    virtual std::int32_t PlaySfxLoop(std::string_view audioId) = 0;
    virtual void StopSfxLoop(std::int32_t handle) = 0;
    // Every voice is non-spatial: the position is not used.
    virtual void PlaySfx2D(std::string_view audioId, Engine::Vector3 worldPosition) = 0;
    // Each clamps to 0..1 and stores the volume in the game settings, which the mixer follows.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetBgmVolume(float volume) = 0;
    virtual void SetSfxVolume(float volume) = 0;
};

} // namespace Quellmark
