/*
 * Tests the audio service's rules on generated tones: music cross-fades, clip lifetime, cooldowns,
 * voice limits, loops and volumes. The fixture writes short sine waves, lists them in a catalog
 * and gives the service a table of made-up rows, two music sources and a fake voice pool. Requests
 * are made directly and take effect as frames run on a virtual clock, so timing is exact and
 * counted in frames. Results are read from the sources, the pool's voices in use, the mixer's
 * parameters, the catalog or a recording of the output.
 */
#include "game/platform/audio/AudioClipLoader.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/pools/IPrefabPool.h"

#include "AllocationCounter.h"
#include "FakeGameSettingsModel.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/ConfigsProvider.h"
#include "support/Signal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace Quellmark;
using Engine::Handle;

// Voices made on demand and reused once returned, as the template pools do.
class FakeVoicePool final : public IPrefabPool<AudioSourceView>
{
public:
    // Its lists keep their storage, as a pool's do, so that a test can count what the service allocates.
    explicit FakeVoicePool(Engine::AudioMixer& mixer)
        : _mixer(mixer)
    {
        // Sixteen is well above the five voices that the busiest test here has out at once, so
        // neither list grows during an allocation count.
        _spawned.reserve(16);
        _free.reserve(16);
    }

    void RegisterPool(std::string, Handle<AudioSourceView>, std::uint32_t) override { ++Registrations; }
    // A voice that is not out is refused, so returning it twice cannot put it on the free list
    // twice and hand it to two sounds.
    bool Despawn(const Handle<AudioSourceView>& instance) override
    {
        auto found = std::find(_spawned.begin(), _spawned.end(), instance);
        if (found == _spawned.end())
            return false;
        _spawned.erase(found);
        _free.push_back(instance);
        return true;
    }
    void DespawnAll() override {}
    void Dispose() override {}

    std::size_t SpawnedCount() const { return _spawned.size(); }
    const std::vector<Handle<AudioSourceView>>& Spawned() const { return _spawned; }
    int Registrations = 0;
    bool HasTemplate = true;

protected:
    // Without a matching template the caller's flag decides: a required voice throws, an optional
    // one comes back as an empty handle.
    Handle<AudioSourceView> SpawnFromPool(std::string_view key, const PoolSpawn&, bool required) override
    {
        if (!HasTemplate || key != AudioService::VoiceTemplateAddress)
        {
            if (required)
                throw Engine::ArgumentError("no pool");
            return {};
        }
        Handle<AudioSourceView> voice;
        // The voice returned last is reused first, and a new one is made only when none is free.
        // The number of voices made is therefore the highest number that was out at once.
        if (!_free.empty())
        {
            voice = _free.back();
            _free.pop_back();
        }
        else
            voice = Engine::SceneObject::Create("Voice")->AddComponent<AudioSourceView>(_mixer);
        _spawned.push_back(voice);
        return voice;
    }

private:
    Engine::AudioMixer& _mixer;
    std::vector<Handle<AudioSourceView>> _spawned;
    std::vector<Handle<AudioSourceView>> _free;
};

// A sine at a third of full scale, so that two tracks and a few voices stay inside full scale.
void WriteTone(const std::filesystem::path& file, double seconds, double frequency)
{
    Engine::WavWriter writer(file, 1, Engine::AudioMixer::SampleRate);
    std::vector<float> samples(static_cast<std::size_t>(seconds * Engine::AudioMixer::SampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.33f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) /
                                                         Engine::AudioMixer::SampleRate));
    writer.Write(samples);
}

// The defaults describe a sound at full volume and normal pitch that plays once, so each row below
// spells out only what its test depends on.
AudioConfig Row(std::string id, AudioCategory category, std::string clip, float volume = 1, bool loop = false,
                std::int32_t maxConcurrent = 0, float cooldown = 0, float pitchMin = 1, float pitchMax = 1)
{
    return AudioConfig{.Id = std::move(id),
                       .Category = category,
                       .Addressable = std::move(clip),
                       .Volume = volume,
                       .PitchMin = pitchMin,
                       .PitchMax = pitchMax,
                       .Loop = loop,
                       .Priority = 0,
                       .MaxConcurrent = maxConcurrent,
                       .CooldownSec = cooldown};
}

class AudioServiceTest : public ::testing::Test
{
protected:
    AudioServiceTest()
    {
        BuildGameMixerLayout(_mixer);
        // The tracks differ in pitch and length from the effect for a reason: a two-second track
        // outlasts a fade, while the 0.2 s blip outlasts its 0.1 s cooldown, so that voices can
        // overlap and still end within a test.
        WriteTone(_folder / "low.wav", 2.0, 220);
        WriteTone(_folder / "high.wav", 2.0, 440);
        WriteTone(_folder / "mid.wav", 2.0, 330);
        WriteTone(_folder / "blip.wav", 0.2, 880);
        // No entry is made for the address "missing". Bgm_Broken is thus a valid row whose clip
        // cannot be found.
        std::vector<Engine::AssetEntry> entries;
        for (std::string name : {"low", "high", "mid", "blip"})
        {
            Engine::AssetEntry entry;
            entry.Address = name;
            entry.Kind = Engine::AssetKind::AudioClip;
            entry.File = _folder / (name + ".wav");
            entries.push_back(std::move(entry));
        }
        _assets = Engine::AssetCatalog::FromEntries(std::move(entries));
        // Some rows hold unusual values on purpose: Ui_Click has a pitch range of 0 to 0, and
        // Sfx_Rocket_Loop has its range reversed, from 1.2 down to 0.8.
        _configs.AddSingletonConfig(std::make_shared<AudioCatalog>(std::vector{
            Row("Bgm_Title", AudioCategory::Bgm, "low", 0.8f, true),
            Row("Bgm_Lobby", AudioCategory::Bgm, "high", 0.6f, true),
            Row("Bgm_Battle", AudioCategory::Bgm, "mid", 0.5f, true),
            Row("Bgm_Broken", AudioCategory::Bgm, "missing", 1, true),
            Row("Sfx_Enemy_Death", AudioCategory::Sfx, "blip", 0.7f, false, 3, 0.1f),
            Row("Ui_Click", AudioCategory::Ui, "blip", 0.7f, false, 3, 0.03f, 0, 0),
            Row("Sfx_Rocket_Loop", AudioCategory::Sfx, "blip", 0.6f, true, 2, 0, 1.2f, 0.8f),
            Row(std::string(AudioIds::Sfx_Player_Hit), AudioCategory::Sfx, "blip", 0.65f, false, 4, 0, 0.92f, 1.08f),
        }));
        _bgmA = Engine::SceneObject::Create("Music A")->AddComponent<AudioSourceView>(_mixer);
        _bgmB = Engine::SceneObject::Create("Music B")->AddComponent<AudioSourceView>(_mixer);
        _audio = std::make_shared<AudioService>(_configs, _settings, &_pool, _assets);
        _audio->SetPipeline(&_mixer, _bgmA, _bgmB);
    }

    ~AudioServiceTest() override
    {
        // As a restart does: the waiting work goes before the services it uses.
        _audio->Dispose();
        _loop.Tasks().DropAll();
    }

    // Times are rounded to whole frames of 1/60 s, so 0.25 s is 15 frames, 0.07 s is 4 and 0.02 s
    // is 1. Keep this in mind when changing a wait that sits close to a cooldown or a clip's end.
    void RunSeconds(double seconds) { _loop.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    // An unknown parameter reads as 99, far outside the range of -80 to 0 that the tests expect,
    // so a wrong name fails instead of passing as 0.
    float Db(std::string_view parameter) const { return _mixer.GetFloat(parameter).value_or(99); }

    // The folder is declared first and so destroyed last, after everything that might still use
    // the files in it.
    Testing::TempFolder _folder;
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
    Engine::AudioMixer _mixer;
    Testing::FakeGameSettingsModel _settings;
    Tavrik::DataExtensions::ConfigsProvider _configs;
    std::shared_ptr<Engine::AssetCatalog> _assets;
    FakeVoicePool _pool{_mixer};
    Handle<AudioSourceView> _bgmA, _bgmB;
    std::shared_ptr<AudioService> _audio;
};

TEST_F(AudioServiceTest, MusicCrossFadesInHalfASecondAlsoWhilePaused)
{
    _audio->PlayBgm("Bgm_Title");
    RunSeconds(1);
    // The first track goes to source B and the next to source A; the checks in the music tests
    // rely on this alternation.
    EXPECT_TRUE(_bgmB->IsPlaying());
    EXPECT_FLOAT_EQ(_bgmB->Source().Volume(), 0.8f);
    EXPECT_EQ(_bgmB->Source().Group(), *_mixer.FindGroup("Bgm"));

    // A time scale of 0 stands for a paused game. The fade has to go on regardless.
    _loop.SetTimeScale(0);
    _audio->PlayBgm("Bgm_Lobby");
    // Halfway through the fade the new track is at half of 0.6 and the old one at half of 0.8. The
    // tolerance leaves room for a frame spent on loading, which shifts the values by less than
    // 0.03.
    RunSeconds(0.25);
    EXPECT_TRUE(_bgmA->IsPlaying());
    EXPECT_TRUE(_bgmB->IsPlaying());
    EXPECT_NEAR(_bgmA->Source().Volume(), 0.3f, 0.05f);
    EXPECT_NEAR(_bgmB->Source().Volume(), 0.4f, 0.05f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(_bgmA->Source().Volume(), 0.6f);
    EXPECT_FALSE(_bgmB->IsPlaying());
    // The stopped source must also drop its clip, or the clip would stay in memory with nothing
    // playing it.
    EXPECT_EQ(_bgmB->Source().Clip(), nullptr);

    // The track already asked for is not restarted.
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(0.1);
    EXPECT_FALSE(_bgmB->IsPlaying());
}

TEST_F(AudioServiceTest, AMusicClipIsLetGoOnceNoSourcePlaysItUnlessItWasPreloaded)
{
    _audio->PlayBgm("Bgm_Title");
    RunSeconds(1);
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(0.25);
    EXPECT_TRUE(_assets->IsLoaded("low")) << "fading out";
    RunSeconds(0.5);
    EXPECT_FALSE(_assets->IsLoaded("low"));
    EXPECT_TRUE(_assets->IsLoaded("high"));

    // Another track during the next cross-fade restarts the source that was fading out, whose track goes
    // at once; the one that was fading in goes once the new one has taken over.
    _audio->PlayBgm("Bgm_Title");
    // Now "low" is fading in on source B and "high" is fading out on source A. The next track
    // takes A, so "high" is dropped at once while "low" stays until its own fade-out ends.
    RunSeconds(0.25);
    _audio->PlayBgm("Bgm_Battle");
    RunSeconds(0.05);
    EXPECT_FALSE(_assets->IsLoaded("high"));
    EXPECT_TRUE(_assets->IsLoaded("low"));
    EXPECT_TRUE(_assets->IsLoaded("mid"));
    RunSeconds(1);
    EXPECT_FALSE(_assets->IsLoaded("low"));
    EXPECT_TRUE(_assets->IsLoaded("mid"));

    _audio->StopBgm();
    // 0.6 s covers the half-second fade-out with a few frames to spare.
    RunSeconds(0.6);
    EXPECT_FALSE(_assets->IsLoaded("mid"));

    // A preloaded track is kept for its next start.
    auto preload = _audio->PreloadAsync("Bgm_Lobby");
    // Three frames let the preload finish before the track is played.
    RunSeconds(0.05);
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(1);
    _audio->StopBgm();
    RunSeconds(0.6);
    // Neither source plays the track any more, so it is the preload alone that keeps the clip
    // loaded.
    EXPECT_TRUE(_assets->IsLoaded("high"));
}

TEST_F(AudioServiceTest, StoppingDuringACrossFadeStopsBothSources)
{
    _audio->PlayBgm("Bgm_Title");
    RunSeconds(1);
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(0.25);
    // If only one source were playing here, the test would pass without showing anything about a
    // stop during a cross-fade.
    ASSERT_TRUE(_bgmA->IsPlaying() && _bgmB->IsPlaying());

    _audio->StopBgm();
    RunSeconds(0.6);
    EXPECT_FALSE(_bgmA->IsPlaying());
    EXPECT_FALSE(_bgmB->IsPlaying());
    // The cleared id is what allows the same track to start again; a track that is still current
    // is not restarted.
    EXPECT_EQ(_audio->CurrentBgmId(), "");

    // After a stop the same track plays again.
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(0.6);
    EXPECT_TRUE(_bgmA->IsPlaying() || _bgmB->IsPlaying());
}

TEST_F(AudioServiceTest, OnlyTheLastOfTwoQuickRequestsPlaysAndAMissingClipKeepsTheMusic)
{
    _audio->PlayBgm("Bgm_Title");
    // Both requests come before any frame, so neither clip has loaded. The second track ends up on
    // source B, where a first track goes, which shows that the first request never took a source.
    _audio->PlayBgm("Bgm_Lobby");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(_bgmB->Source().Volume(), 0.6f);
    EXPECT_FALSE(_bgmA->IsPlaying());

    _audio->PlayBgm("Bgm_Broken");
    RunSeconds(0.6);
    EXPECT_TRUE(_bgmB->IsPlaying());
    // The current id is the track last asked for, not the one heard: "Bgm_Lobby" plays on while
    // the id names the broken one.
    EXPECT_EQ(_audio->CurrentBgmId(), "Bgm_Broken");

    // Sound effects are refused as music and music as a sound effect.
    _audio->PlayBgm("Sfx_Enemy_Death");
    _audio->PlaySfx("Bgm_Title");
    // A refused loop returns 0, which is never the number of a running loop.
    EXPECT_EQ(_audio->PlaySfxLoop("Bgm_Title"), 0);
    RunSeconds(0.1);
    EXPECT_EQ(_pool.SpawnedCount(), 0u);
    EXPECT_EQ(_audio->CurrentBgmId(), "Bgm_Broken");
}

TEST_F(AudioServiceTest, SoundEffectsKeepTheirCooldownFromTheVoicesStart)
{
    // The clip loads in the first frame; the voice starts then.
    _audio->PlaySfx("Sfx_Enemy_Death");
    RunSeconds(0.05);
    EXPECT_EQ(_pool.SpawnedCount(), 1u);
    _audio->PlaySfx("Sfx_Enemy_Death");
    // The voice started in frame 1 and the refused request came after frame 3. Four more frames
    // bring the next request to frame 7, which is six frames or 0.1 s after the start, just when
    // the cooldown ends.
    RunSeconds(0.07);
    EXPECT_EQ(_pool.SpawnedCount(), 1u) << "inside the cooldown";
    _audio->PlaySfx("Sfx_Enemy_Death");
    EXPECT_EQ(_pool.SpawnedCount(), 2u) << "a cached clip starts at once";

    // Each voice goes back when its clip ends, whatever the time scale.
    _loop.SetTimeScale(0);
    // Seven more frames make 14 in all. The first voice's 0.2 s are over by then, while the
    // second, started at frame 7, has some five frames left.
    RunSeconds(0.12);
    EXPECT_EQ(_pool.SpawnedCount(), 1u);

    _audio->PlaySfx("Ui_Click");
    // The second click comes at the same moment as the first and falls inside the 0.03 s cooldown,
    // so only one voice is added to the one still playing.
    _audio->PlaySfx("Ui_Click");
    EXPECT_EQ(_pool.SpawnedCount(), 2u);
    EXPECT_EQ(_pool.Spawned().back()->Source().Group(), *_mixer.FindGroup("Ui"));
    EXPECT_EQ(_pool.Spawned().back()->Source().Pitch(), 1.0f) << "a pitch range of 0 to 0 plays at 1";
}

TEST_F(AudioServiceTest, RequestsWhileTheClipLoadsAreCheckedAgainstTheSameCounts)
{
    // The row allows three voices and has a cooldown of 0.1 s, yet all five requests get through.
    // Limits are checked when a sound is requested, against voices already started, and none has
    // started while the clip is loading.
    for (int i = 0; i < 5; ++i)
        _audio->PlaySfx("Sfx_Enemy_Death");
    RunSeconds(0.02);
    EXPECT_EQ(_pool.SpawnedCount(), 5u);
    EXPECT_EQ(_pool.Spawned().front()->Source().Group(), *_mixer.FindGroup("Sfx"));
}

TEST_F(AudioServiceTest, AVoiceLimitDropsTheRequestsAboveIt)
{
    for (int i = 0; i < 4; ++i)
    {
        _audio->PlaySfx("Ui_Click");
        RunSeconds(0.04);
    }
    // The four rounds take two frames each, 0.133 s in all, which is less than the 0.2 s clip. No
    // voice has been returned yet, so this counts all that were started.
    EXPECT_EQ(_pool.SpawnedCount(), 3u);
    RunSeconds(0.2);
    EXPECT_EQ(_pool.SpawnedCount(), 0u);
    // Returned voices no longer count against the limit, so a new request is accepted.
    _audio->PlaySfx("Ui_Click");
    RunSeconds(0.02);
    EXPECT_EQ(_pool.SpawnedCount(), 1u);
}

// The bunker's hit sound, asked for on every frame of a crowd's beating: once its clip is in and its
// voices are pooled, the plays, the voices' returns and the frames between them allocate nothing, and
// no more voices play at once than its limit.
TEST_F(AudioServiceTest, AHitSoundAllocatesNothingOnceWarm)
{
    // Returns the highest number of voices seen after any frame, so that a short breach of the
    // limit in the middle of the run is noticed too.
    auto hitEveryFrame = [&](int frames) {
        std::size_t most = 0;
        for (int i = 0; i < frames; ++i)
        {
            _audio->PlaySfx(AudioIds::Sfx_Player_Hit);
            _loop.RunFrames(1);
            most = std::max(most, _pool.SpawnedCount());
        }
        return most;
    };
    // The first round is the warm-up: it loads the clip and makes the four voices. Only what comes
    // after it is counted.
    EXPECT_EQ(hitEveryFrame(60), 4u);
    const auto before = Bench::AllocationCount();
    // At pitches between 0.92 and 1.08 the blip lasts roughly 11 to 13 frames, so 120 frames
    // include many returns and reuses, not just refused requests.
    EXPECT_EQ(hitEveryFrame(120), 4u);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    RunSeconds(0.3);
    EXPECT_EQ(_pool.SpawnedCount(), 0u);
}

TEST_F(AudioServiceTest, LoopsPlayUntilStoppedAndAnEarlyStopStartsNoVoice)
{
    const auto early = _audio->PlaySfxLoop("Sfx_Rocket_Loop");
    EXPECT_EQ(early, 1);
    // Stopped before any frame has run, so the clip is still loading. The finished load must not
    // start a voice that nobody could stop any more.
    _audio->StopSfxLoop(early);
    RunSeconds(0.1);
    EXPECT_EQ(_pool.SpawnedCount(), 0u);

    const auto loop = _audio->PlaySfxLoop("Sfx_Rocket_Loop");
    // The stopped loop has used up number 1; numbers are not handed out again.
    EXPECT_EQ(loop, 2);
    RunSeconds(1);
    ASSERT_EQ(_pool.SpawnedCount(), 1u);
    EXPECT_TRUE(_pool.Spawned().front()->IsPlaying()) << "a loop is never returned by a timer";
    EXPECT_FLOAT_EQ(_pool.Spawned().front()->Source().Pitch(), 1.2f) << "a reversed range plays at its minimum";
    EXPECT_EQ(_audio->PlaySfxLoop("Sfx_Rocket_Loop"), 3);
    EXPECT_EQ(_audio->PlaySfxLoop("Sfx_Rocket_Loop"), 0) << "two voices of the loop are counted";
    RunSeconds(0.05);
    _audio->StopSfxLoop(loop);
    // Stopping the same loop twice, or loop 0, changes nothing. In particular it must not end loop
    // 3, which is the one voice left.
    _audio->StopSfxLoop(loop);
    _audio->StopSfxLoop(0);
    EXPECT_EQ(_pool.SpawnedCount(), 1u);
    // Stopping one loop has made room under the limit of two. The number is 4 because the refused
    // request used none.
    EXPECT_EQ(_audio->PlaySfxLoop("Sfx_Rocket_Loop"), 4);
}

TEST_F(AudioServiceTest, VolumesReachTheMixerInDecibels)
{
    EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
    // Switching music off lowers the mixer to -80 dB but leaves the stored volume at 1, so
    // switching it on again restores the old level.
    _settings.BgmEnabled().SetValue(false);
    EXPECT_FLOAT_EQ(Db("BgmVolume"), -80);
    EXPECT_FLOAT_EQ(_settings.BgmVolume().Value(), 1);
    _settings.BgmEnabled().SetValue(true);
    EXPECT_FLOAT_EQ(Db("BgmVolume"), 0);

    _audio->SetSfxVolume(0.5f);
    // Half volume is 20 * log10(0.5), about -6.02 dB. The effects volume sets the interface group
    // as well, so both parameters move together.
    EXPECT_NEAR(Db("SfxVolume"), -6.02f, 0.01f);
    EXPECT_NEAR(Db("UiVolume"), -6.02f, 0.01f);
    // The value is limited to 1 before it is stored, so the setting as well as the mixer stays in
    // range.
    _audio->SetSfxVolume(1.5f);
    EXPECT_FLOAT_EQ(_settings.SfxVolume().Value(), 1);
    EXPECT_FLOAT_EQ(Db("SfxVolume"), 0);
    EXPECT_FLOAT_EQ(Db("UiVolume"), 0);
    _audio->SetMasterVolume(0.1f);
    EXPECT_NEAR(Db("MasterVolume"), -20, 0.001f);

    // 0.0001 is exactly 20 * -4 = -80 dB, the lowest level. Zero and negative values have no
    // usable logarithm and get the same level, and anything above 1 is held at 0 dB.
    for (auto [linear, db] : {std::pair{0.0001f, -80.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}, {2.0f, 0.0f}})
        EXPECT_FLOAT_EQ(AudioMixerVolumeConverter::LinearToDb(linear), db) << linear;
}

// Peak of a recorded stretch of the mixer's output.
float PeakOf(const std::filesystem::path& file)
{
    return Testing::Peak(Engine::AudioClip::LoadWav(file)->Samples());
}

TEST_F(AudioServiceTest, TheRecordedOutputIsNeitherSilentNorClippedAndSilentWithTheVolumeOffOrFocusLost)
{
    Engine::OfflineAudioDevice device(_mixer);
    device.FollowLoop(_loop);
    _audio->PlayBgm("Bgm_Title");
    // Waits until the fade-in is over, so the music is recorded at its full level.
    RunSeconds(0.6);

    device.RecordTo(_folder / "music.wav");
    // The tones add up to at most 0.33 * 0.8 for the music and 0.33 * 0.7 for each effect, about
    // 0.73 in all, which is below the limit checked here.
    _audio->PlaySfx("Sfx_Enemy_Death");
    _audio->PlaySfx("Ui_Click");
    RunSeconds(0.5);
    device.StopRecording();
    const float peak = PeakOf(_folder / "music.wav");
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.99f);

    _audio->SetMasterVolume(0);
    RunSeconds(0.1);
    device.RecordTo(_folder / "muted.wav");
    RunSeconds(0.3);
    device.StopRecording();
    EXPECT_LT(PeakOf(_folder / "muted.wav"), 0.001f);

    // The volume goes back up before the pause, so that the pause alone has to make the output
    // silent.
    _audio->SetMasterVolume(1);
    _mixer.SetPaused(true);
    RunSeconds(0.1);
    device.RecordTo(_folder / "unfocused.wav");
    RunSeconds(0.3);
    device.StopRecording();
    EXPECT_LT(PeakOf(_folder / "unfocused.wav"), 0.001f);
}

TEST_F(AudioServiceTest, ClipLoadsAreSharedAndRepeatedAfterARelease)
{
    auto loader = std::make_shared<AudioClipLoader>(_assets);
    // All three loads are asked for before a frame runs, so the later ones meet a load that is
    // still under way and must end with the same clip.
    auto first = loader->LoadAsync("blip");
    auto second = loader->LoadAsync("blip");
    auto third = loader->LoadAsync("blip");
    auto none = loader->LoadAsync("unknown");
    RunSeconds(0.05);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.Result(), third.Result());
    EXPECT_EQ(none.Result(), nullptr);
    const int reads = _assets->ReadCount();

    // Releasing drops the loader's reference in the catalog to 0. The next load therefore has to
    // read the file again, which the read count shows.
    loader->ReleaseAll();
    EXPECT_EQ(_assets->HoldCount("blip"), 0);
    auto again = loader->LoadAsync("blip");
    RunSeconds(0.05);
    EXPECT_NE(again.Result(), nullptr);
    EXPECT_EQ(_assets->ReadCount(), reads + 1);
}

TEST(AudioIdsTest, GachaGradesOneToSixHaveASound)
{
    EXPECT_EQ(AudioIds::GachaGrade(1), "Sfx_Gacha_Grade_1");
    EXPECT_EQ(AudioIds::GachaGrade(6), "Sfx_Gacha_Grade_6");
    // Grades outside 1 to 6 give an empty id, not the sound of the nearest grade.
    EXPECT_EQ(AudioIds::GachaGrade(0), "");
    EXPECT_EQ(AudioIds::GachaGrade(7), "");
}

} // namespace
