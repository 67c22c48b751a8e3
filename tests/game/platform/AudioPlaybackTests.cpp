/*
 * Plays the game's real sounds through the audio service and the game's mixer layout, and measures
 * what comes out. The loop runs on a virtual clock and drives an offline device, so seconds of
 * sound are produced by running frames and written to wave files. Each recording is read back and
 * reduced to a peak and an RMS level. One test takes voices from a plain pool and covers music,
 * effects, settings and pause; the other uses the real template registry.
 */
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/platform/audio/AudioElements.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/pools/IPrefabPool.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include "FakeGameSettingsModel.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Quellmark;
using Engine::Handle;

// Every request gets a fresh voice; returned voices are dropped.
class PlainVoicePool final : public IPrefabPool<AudioSourceView>
{
public:
    explicit PlainVoicePool(Engine::AudioMixer& mixer)
        : _mixer(mixer)
    {}
    void RegisterPool(std::string, Handle<AudioSourceView>, std::uint32_t) override {}
    // The whole scene object goes, not just the component, so a voice handle must not be used
    // after it is returned.
    bool Despawn(const Handle<AudioSourceView>& instance) override
    {
        instance->Owner().Destroy();
        return true;
    }
    void DespawnAll() override {}
    void Dispose() override {}

protected:
    Handle<AudioSourceView> SpawnFromPool(std::string_view, const PoolSpawn&, bool) override
    {
        return Engine::SceneObject::Create("Voice")->AddComponent<AudioSourceView>(_mixer);
    }

private:
    Engine::AudioMixer& _mixer;
};

// The two values answer different questions: the peak shows clipping and full silence, the RMS
// level shows whether the sound as a whole is loud enough to hear.
struct Measure
{
    float Peak = 0;
    double Rms = 0;
};

Measure MeasureOf(const fs::path& file)
{
    const auto clip = Engine::AudioClip::LoadWav(file);
    Measure measure;
    double sum = 0;
    for (float sample : clip->Samples())
    {
        measure.Peak = std::max(measure.Peak, std::fabs(sample));
        sum += static_cast<double>(sample) * sample;
    }
    // A steady sine with a peak of 0.33 gives about 0.33 / 1.414 = 0.233. A clip without samples
    // gives 0, thanks to the divisor of at least 1.
    measure.Rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(clip->Samples().size(), 1)));
    return measure;
}

// The game's own sounds and audio rows, played through the game's mixer layout.
class AudioPlaybackTest : public ::testing::Test
{
protected:
    AudioPlaybackTest()
    {
        const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
        const fs::path content = fs::path(source ? source : ".") / "content";
        _assets = Engine::AssetCatalog::Gather({.Sources = content, .Baked = QUELLMARK_BAKED_CONTENT_DIR});
        std::ifstream stream(content / "configs" / "AudioConfigs.json", std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        auto table = ConfigTables::CreateAsset("AudioConfigs");
        table->ReadTableJson(Engine::JsonValue::Parse(text.str()));
        table->RegisterTo(_configs);

        BuildGameMixerLayout(_mixer);
        _bgmA = Engine::SceneObject::Create("Music A")->AddComponent<AudioSourceView>(_mixer);
        _bgmB = Engine::SceneObject::Create("Music B")->AddComponent<AudioSourceView>(_mixer);
        _audio = std::make_shared<AudioService>(_configs, _settings, &_pool, _assets);
        _audio->SetPipeline(&_mixer, _bgmA, _bgmB);
        _device.FollowLoop(_loop);
        fs::create_directories(Output());
    }
    // Members are destroyed after this body, so the service is shut down and waiting tasks are
    // dropped while the pool, mixer and catalog they may use still exist.
    ~AudioPlaybackTest() override
    {
        _audio->Dispose();
        _loop.Tasks().DropAll();
    }

    static fs::path Output() { return fs::path(QUELLMARK_TEST_OUTPUT_DIR) / "audio"; }
    // Sixty frames make a second. Rounding matters for short stretches: 1.0 / 60 times 60 must
    // give one frame, even if the product falls just below 1.
    void RunSeconds(double seconds) { _loop.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

    // The file is read back only after the recording has been stopped. Calls with the same name
    // write to the same path, so each recording has its own.
    Measure Record(const std::string& name, double seconds)
    {
        _device.RecordTo(Output() / name);
        RunSeconds(seconds);
        _device.StopRecording();
        return MeasureOf(Output() / name);
    }

    // The order of these members is part of the setup: the scene manager needs the loop, and the
    // device and the pool refer to the mixer. Destruction runs the other way, so the service goes
    // first and the loop last.
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
    Engine::AudioMixer _mixer;
    Engine::OfflineAudioDevice _device{_mixer};
    Testing::FakeGameSettingsModel _settings;
    Tavrik::DataExtensions::ConfigsProvider _configs;
    std::shared_ptr<Engine::AssetCatalog> _assets;
    PlainVoicePool _pool{_mixer};
    Handle<AudioSourceView> _bgmA, _bgmB;
    std::shared_ptr<AudioService> _audio;
};

TEST_F(AudioPlaybackTest, TheGamesMusicAndABattleOfSoundsAreNeitherSilentNorClipped)
{
    _audio->PlayBgm("Bgm_Title");
    RunSeconds(2);
    _audio->PlayBgm("Bgm_InGame");
    _audio->PlaySfx("Sfx_Game_Start");
    // A busy stretch of battle: every death, shot and hit that the limits let through.
    for (int frame = 0; frame < 120; ++frame)
    {
        // Five requests a frame for 120 frames make 600 requests in two seconds, and the service's
        // own limits decide how many are heard.
        for (const char* id : {"Sfx_Enemy_Death", "Sfx_Skill_Fire", "Sfx_Skill_Ice", "Sfx_Player_Hit", "Ui_Click"})
            _audio->PlaySfx(id);
        RunSeconds(1.0 / 60);
    }
    const auto battle = Record("battle.wav", 4);
    EXPECT_GT(battle.Rms, 0.02);
    EXPECT_LT(battle.Peak, 0.999f);

    _settings.BgmEnabled().SetValue(false);
    _settings.SfxEnabled().SetValue(false);
    // Six frames pass before the recording, so that sound from before the switch does not count as
    // a failure.
    RunSeconds(0.1);
    EXPECT_LT(Record("switched-off.wav", 1).Peak, 0.001f);

    // Both settings are turned on again before the mixer is paused, so the silence measured next
    // can come only from the pause.
    _settings.BgmEnabled().SetValue(true);
    _settings.SfxEnabled().SetValue(true);
    _mixer.SetPaused(true);
    RunSeconds(0.1);
    EXPECT_LT(Record("focus-lost.wav", 1).Peak, 0.001f);
    _mixer.SetPaused(false);
    RunSeconds(0.1);
    EXPECT_GT(Record("resumed.wav", 1).Rms, 0.02);
}

// The shipped voice template, pooled by the template registry, as the game plays its effects.
TEST_F(AudioPlaybackTest, SoundEffectsPlayOnVoicesClonedFromTheVoiceTemplate)
{
    RegisterAudioElements();
    const AudioTemplateMixer templateMixer(_mixer);
    PrefabPoolRegistry<AudioSourceView> voices;
    auto audio = std::make_shared<AudioService>(_configs, _settings, &voices, _assets);
    // The music sources are left empty since only an effect is played here. The fixture's own
    // service shares this mixer but has been asked for nothing, so the recorded sound belongs to
    // this one.
    audio->SetPipeline(&_mixer, {}, {});
    RunSeconds(0.1);

    audio->PlaySfx("Sfx_Game_Start");
    RunSeconds(1.0 / 60);
    EXPECT_EQ(voices.SpawnedCount(), 1u);
    EXPECT_GT(Record("start-from-template.wav", 0.5).Peak, 0.01f);
    // The service goes before the registry, because the voices it may still hold belong to the
    // registry.
    audio->Dispose();
    voices.Dispose();
}

} // namespace
