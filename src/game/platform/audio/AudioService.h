#pragma once

#include "engine/async/Cancellation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/AudioConfigs.h"
#include "game/platform/audio/IAudioService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
class AssetCatalog;
class AudioClip;
class Loop;
class SceneObject;
} // namespace Engine

namespace Quellmark {

class AudioClipLoader;
class AudioSourceView;
class IGameSettingsModel;

// Linear volumes to the mixer's decibels.
namespace AudioMixerVolumeConverter {

inline constexpr float MuteDb = -80.0f;
inline constexpr float MinLinear = 0.0001f;

// 20 log10 of the volume clamped to 0..1, never below MuteDb; silence at or below MinLinear.
float LinearToDb(float linear);

} // namespace AudioMixerVolumeConverter

// Gives a mixer the layout that the audio service expects: the groups "Bgm", "Sfx" and "Ui" under the
// master, and the volume parameters "MasterVolume", "BgmVolume", "SfxVolume" and "UiVolume".
void BuildGameMixerLayout(Engine::AudioMixer& mixer);

class AudioService final : public IAudioService, public std::enable_shared_from_this<AudioService>
{
public:
    static constexpr std::string_view MasterVolumeParam = "MasterVolume";
    static constexpr std::string_view BgmVolumeParam = "BgmVolume";
    static constexpr std::string_view SfxVolumeParam = "SfxVolume";
    static constexpr std::string_view UiVolumeParam = "UiVolume";
    static constexpr std::string_view VoiceTemplateAddress = "Prefabs/Audio/AudioSource";

    // Without a voice pool no sound effect plays; without a catalog of assets no clip loads.
    AudioService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider, IGameSettingsModel& settings,
                 IPrefabPool<AudioSourceView>* sfxPool, std::shared_ptr<Engine::AssetCatalog> assets);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Hands over the mixer and the two music sources, reads the sound catalogue and applies the
    // volumes. Nothing plays before. May run again.
    void SetPipeline(Engine::AudioMixer* mixer, Engine::Handle<AudioSourceView> bgmA,
                     Engine::Handle<AudioSourceView> bgmB);
    void Dispose();

    void PlayBgm(std::string audioId, float fadeSeconds = 0.5f) override;
    Engine::Task<> PreloadAsync(std::string audioId) override;
    void StopBgm(float fadeSeconds = 0.5f) override;
    void PlaySfx(std::string_view audioId) override;
    std::int32_t PlaySfxLoop(std::string_view audioId) override;
    void StopSfxLoop(std::int32_t handle) override;
    void PlaySfx2D(std::string_view audioId, Engine::Vector3 worldPosition) override;
    void SetMasterVolume(float volume) override;
    void SetBgmVolume(float volume) override;
    void SetSfxVolume(float volume) override;

    // The id of the track last asked for; empty after StopBgm.
    const std::string& CurrentBgmId() const { return _currentBgmId; }

private:
    struct LoopSfxEntry
    {
        std::string AudioId;
        Engine::Handle<AudioSourceView> View;
        bool StopRequested = false;
    };

    // A voice that plays a clip once, until it goes back to its pool.
    struct PlayingVoice
    {
        Engine::Handle<AudioSourceView> Voice;
        // Its sound's count of voices playing; the counts are never erased.
        std::int32_t* Count = nullptr;
        // The frame it started in and the real time at which its clip ends, by the loop's clock.
        std::uint64_t Frame = 0;
        double Due = 0;
    };

    // Looks an id up as it is given, without copying it into a string first.
    struct IdHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    const AudioConfig* PlayableSfxRow(std::string_view audioId) const;
    Engine::Task<> PlayBgmAsync(AudioConfig row, float fadeSeconds, Engine::CancellationToken token);
    Engine::Task<> StopBgmAsync(Engine::Handle<AudioSourceView> source, float fadeSeconds,
                                Engine::CancellationToken token);
    Engine::Task<> PlaySfxAsync(AudioConfig row);
    void StartVoice(const AudioConfig& row, std::shared_ptr<Engine::AudioClip> clip);
    bool IsVoicePoolReady() const;
    void ReturnEndedVoices();
    void StopWatchingVoices();
    Engine::Task<> PlaySfxLoopAsync(AudioConfig row, std::int32_t handle);
    Engine::Task<> LoadVoiceTemplateAsync();
    Engine::Task<> WaitForVoicePoolAsync();
    Engine::Handle<AudioSourceView> SpawnVoice();
    Engine::AudioGroupId GroupOf(const AudioConfig& row) const;
    float PitchOf(const AudioConfig& row) const;
    void ReleaseLoopVoice(LoopSfxEntry& entry);
    void CountDown(const std::string& audioId);
    Engine::CancellationToken RenewFade();
    void SetBgmClip(const Engine::Handle<AudioSourceView>& source, std::string address);

    void ApplyAllVolumes();
    void WriteVolume(std::string_view parameter, float linear);
    void OnMasterVolumeChanged(const float& previous, const float& current);
    void OnBgmVolumeChanged(const float& previous, const float& current);
    void OnSfxVolumeChanged(const float& previous, const float& current);
    void OnBgmEnabledChanged(const bool& previous, const bool& current);
    void OnSfxEnabledChanged(const bool& previous, const bool& current);
    void StopObservingSettings();

    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    IGameSettingsModel& _settings;
    IPrefabPool<AudioSourceView>* _sfxPool;
    std::shared_ptr<AudioClipLoader> _clipLoader;
    std::shared_ptr<Engine::AssetCatalog> _assets;
    std::unordered_map<std::string, std::int32_t, IdHash, std::equal_to<>> _activeCount;
    std::unordered_map<std::string, float, IdHash, std::equal_to<>> _lastPlayTime;
    // The voices that go back once their clip has played, kept in one list whose storage stays, so a
    // sound that plays again once its clip is loaded and its voices are pooled allocates nothing.
    std::vector<PlayingVoice> _playing;
    // The loop whose frames return them, once a voice has played.
    Engine::Loop* _voiceLoop = nullptr;
    std::unordered_map<std::int32_t, LoopSfxEntry> _loopSfx;
    std::int32_t _lastLoopHandle = 0;
    Engine::AudioMixer* _mixer = nullptr;
    std::optional<Engine::AudioGroupId> _bgmGroup, _sfxGroup, _uiGroup;
    Engine::Handle<AudioSourceView> _bgmA, _bgmB;
    std::int32_t _activeBgmIndex = 0;
    // The clip address that each music source plays, A then B; empty while it stands still. A music
    // clip is let go once neither plays it, unless it was preloaded.
    std::array<std::string, 2> _bgmAddresses;
    std::unordered_set<std::string> _preloadedAddresses;
    std::string _currentBgmId;
    std::unique_ptr<Engine::CancellationSource> _bgmFadeCts;
    std::optional<AudioCatalog> _catalog;
    bool _subscribed = false;
    std::unique_ptr<Engine::CancellationSource> _serviceCts;
    std::optional<Engine::Task<>> _sfxPoolReadyTask;
    // The voice that the pool clones; an object of its own, taken down with the service.
    Engine::Handle<Engine::SceneObject> _voiceSample;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
