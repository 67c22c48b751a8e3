#pragma once

#include "game/platform/audio/IAudioService.h"

#include <string>
#include <vector>

namespace Testing {

// Keeps the ids of the sound effects asked for, in order; plays nothing.
class RecordingAudioService final : public Quellmark::IAudioService
{
public:
    void PlayBgm(std::string, float) override {}
    Engine::Task<> PreloadAsync(std::string) override { co_return; }
    void StopBgm(float) override {}
    void PlaySfx(std::string_view audioId) override { Played.emplace_back(audioId); }
    // Loops are not recorded, and each one gets the same id, 0.
    std::int32_t PlaySfxLoop(std::string_view) override { return 0; }
    void StopSfxLoop(std::int32_t) override {}
    // Goes through PlaySfx, so it lands in the same list and the position is dropped.
    void PlaySfx2D(std::string_view audioId, Engine::Vector3) override { PlaySfx(audioId); }
    void SetMasterVolume(float) override {}
    void SetBgmVolume(float) override {}
    void SetSfxVolume(float) override {}

    std::vector<std::string> Played;
};

} // namespace Testing
