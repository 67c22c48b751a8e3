/*
 * Plays music and sound effects from catalogue rows and keeps the mixer's volumes in step with the
 * settings model. SetPipeline must run first: it starts the voice template load, takes the mixer
 * and music sources, reads the catalogue and observes the settings. Music cross-fades between two
 * sources under one renewable token, while effects borrow pooled voices that a frame hook or
 * StopSfxLoop gives back. The asynchronous starts check their token again after waiting, since a
 * newer request or Dispose may have come meanwhile. Counts per sound id link starts to returns and
 * enforce each row's concurrency limit.
 */
#include "game/platform/audio/AudioService.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Combinators.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/PrivateSeeds.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/platform/audio/AudioClipLoader.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace Quellmark {

namespace {

// The voices carry no spawn data of their own.
constexpr std::uint8_t NoSpawnData = 0;

float UnscaledNow()
{
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->UnscaledTime() : 0.0f;
}

// The model notifies on every assignment: only a real change reaches the mixer.
bool Approximately(float a, float b)
{
    // The tolerance is relative: around 0.8 a change must reach about 8e-7 to count. The tiny
    // floor matters when both values are 0, because 0 < 0 would otherwise report equal values as
    // different.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// A sound's pitch varies on a generator of its own, seeded from the game's seed when the first sound
// plays, so that a seeded run sounds the same each time and the shared generator's draws stay as they were.
float RandomBetween(float low, float high)
{
    static std::minstd_rand generator{Tavrik::Services::PrivateSeeds::For("AudioService")};
    return std::uniform_real_distribution<float>(low, high)(generator);
}

} // namespace

// The negated comparison sends NaN to mute as well, and keeps zero away from log10, which would
// give minus infinity. A volume of 0.5 gives about -6 dB and 1 gives 0 dB; at MinLinear the
// formula itself reaches -80 dB, so the curve meets the floor without a jump.
float AudioMixerVolumeConverter::LinearToDb(float linear)
{
    if (!(linear > MinLinear))
        return MuteDb;
    return std::max(20.0f * std::log10(std::clamp(linear, 0.0f, 1.0f)), MuteDb);
}

// SetPipeline finds the groups by these same names, and a group it can't find is replaced by the
// master group.
void BuildGameMixerLayout(Engine::AudioMixer& mixer)
{
    mixer.ExposeVolume(std::string(AudioService::MasterVolumeParam), Engine::MasterGroup);
    mixer.ExposeVolume(std::string(AudioService::BgmVolumeParam), mixer.AddGroup("Bgm"));
    mixer.ExposeVolume(std::string(AudioService::SfxVolumeParam), mixer.AddGroup("Sfx"));
    mixer.ExposeVolume(std::string(AudioService::UiVolumeParam), mixer.AddGroup("Ui"));
}

// Members are initialized in declaration order, and _clipLoader is declared before _assets, so the
// loader receives the pointer before it is moved away. Swapping those two declarations would hand
// the loader null.
AudioService::AudioService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                           IGameSettingsModel& settings, IPrefabPool<AudioSourceView>* sfxPool,
                           std::shared_ptr<Engine::AssetCatalog> assets)
    : _configsProvider(configsProvider)
    , _settings(settings)
    , _sfxPool(sfxPool)
    , _clipLoader(std::make_shared<AudioClipLoader>(assets))
    , _assets(std::move(assets))
    , _bgmFadeCts(std::make_unique<Engine::CancellationSource>())
    , _serviceCts(std::make_unique<Engine::CancellationSource>())
{}

AudioService::~AudioService()
{
    // The observers and the frame hook hold a raw pointer to this service, so both must go before
    // its members do. After Dispose, neither step finds anything left to do.
    StopObservingSettings();
    // Not when the loop has gone first: its hooks went with it.
    if (_voiceLoop && Engine::Loop::TryCurrent() == _voiceLoop)
        _voiceLoop->RemoveHook(Engine::FramePhase::Animation,
                               Engine::Callback<void()>(this, &AudioService::ReturnEndedVoices));
}

void AudioService::SetPipeline(Engine::AudioMixer* mixer, Engine::Handle<AudioSourceView> bgmA,
                               Engine::Handle<AudioSourceView> bgmB)
{
    // A repeated call keeps the first load, so the voice template is registered with the pool at
    // most once.
    if (!_sfxPoolReadyTask)
        _sfxPoolReadyTask = LoadVoiceTemplateAsync();
    _mixer = mixer;
    _bgmA = std::move(bgmA);
    _bgmB = std::move(bgmB);
    _bgmGroup = _mixer ? _mixer->FindGroup("Bgm") : std::nullopt;
    _sfxGroup = _mixer ? _mixer->FindGroup("Sfx") : std::nullopt;
    _uiGroup = _mixer ? _mixer->FindGroup("Ui") : std::nullopt;
    for (const auto& source : {_bgmA, _bgmB})
        if (source.IsAlive())
        {
            source->Source().SetGroup(_bgmGroup.value_or(Engine::MasterGroup));
            source->Source().SetVolume(0);
        }
    // Cleared first, so that a missing config leaves no old catalogue in use. Find hands out rows
    // by pointer, which is why the tasks take their row by value: another SetPipeline may replace
    // the catalogue while they wait.
    _catalog.reset();
    if (auto catalog = _configsProvider.TryGetConfig<std::shared_ptr<AudioCatalog>>(); catalog && *catalog)
        _catalog.emplace(**catalog);
    // The volumes are written on every run because the mixer may be a new one, but the observers
    // are added only once; a second set would write each change twice.
    ApplyAllVolumes();
    if (_subscribed)
        return;
    // Owned by the service's own token, which its destructor can still name.
    _settings.MasterVolume().Observe(
        {_lifetime, [this](const float& previous, const float& current) { OnMasterVolumeChanged(previous, current); }});
    _settings.BgmVolume().Observe(
        {_lifetime, [this](const float& previous, const float& current) { OnBgmVolumeChanged(previous, current); }});
    _settings.SfxVolume().Observe(
        {_lifetime, [this](const float& previous, const float& current) { OnSfxVolumeChanged(previous, current); }});
    _settings.BgmEnabled().Observe(
        {_lifetime, [this](const bool& previous, const bool& current) { OnBgmEnabledChanged(previous, current); }});
    _settings.SfxEnabled().Observe(
        {_lifetime, [this](const bool& previous, const bool& current) { OnSfxEnabledChanged(previous, current); }});
    _subscribed = true;
}

void AudioService::Dispose()
{
    // Loops that hold a voice give it back here. Those still loading hold none; their tasks later
    // find the token cancelled and their entry gone, and end without taking a voice.
    for (auto& [handle, entry] : _loopSfx)
    {
        entry.StopRequested = true;
        if (entry.View)
            ReleaseLoopVoice(entry);
    }
    _loopSfx.clear();
    StopWatchingVoices();
    StopObservingSettings();
    if (_bgmFadeCts)
        _bgmFadeCts->Cancel();
    _bgmFadeCts.reset();
    if (_serviceCts)
        _serviceCts->Cancel();
    // From here on a null source marks the service as disposed: PlayableSfxRow and PreloadAsync
    // test it and refuse, so no new task asks it for a token.
    _serviceCts.reset();
    // The exchange empties the member, so a second Dispose doesn't release the sample again.
    if (_voiceSample && _assets)
        _assets->ReleaseInstance(std::exchange(_voiceSample, {}));
    _clipLoader->ReleaseAll();
}

// ---- Music

Engine::CancellationToken AudioService::RenewFade()
{
    // Starting and stopping music share this one source, so the latest request cancels whatever
    // fade or load came before it.
    if (_bgmFadeCts)
        _bgmFadeCts->Cancel();
    _bgmFadeCts = std::make_unique<Engine::CancellationSource>();
    return _bgmFadeCts->Token();
}

void AudioService::PlayBgm(std::string audioId, float fadeSeconds)
{
    if (!_catalog || !_bgmA.IsAlive() || !_bgmB.IsAlive() || audioId.empty() || audioId == _currentBgmId)
        return;
    auto row = _catalog->TryGet(audioId);
    if (!row || row->Category != AudioCategory::Bgm)
        return;
    // The id is set before the load begins, so that a repeated request for the same track is
    // ignored and a load that finishes late can see that another track has replaced it.
    _currentBgmId = audioId;
    PlayBgmAsync(*std::move(row), fadeSeconds, RenewFade());
}

Engine::Task<> AudioService::PlayBgmAsync(AudioConfig row, float fadeSeconds, Engine::CancellationToken token)
{
    auto clip = co_await _clipLoader->LoadAsync(row.Addressable);
    if (token.IsCancellationRequested() || !clip || _currentBgmId != row.Id)
        co_return;
    // A change during a cross-fade restarts the source that was fading out, so no more than two
    // sources ever carry music.
    auto outgoing = _activeBgmIndex == 0 ? _bgmA : _bgmB;
    // The index flips only once the clip is in, so a failed or superseded load leaves the current
    // music alone. With index 0, A fades out and B fades in; the very first track therefore plays
    // on B, with A idle.
    _activeBgmIndex = 1 - _activeBgmIndex;
    auto incoming = _activeBgmIndex == 0 ? _bgmA : _bgmB;
    if (!incoming.IsAlive())
        co_return;
    incoming->Play(clip, 0, 1, row.Loop, _bgmGroup.value_or(Engine::MasterGroup));
    SetBgmClip(incoming, row.Addressable);
    // The fade-in is held as a task rather than awaited here, so that both fades can run side by
    // side.
    auto fadeIn = incoming->FadeVolumeAsync(row.Volume, fadeSeconds, token);
    if (outgoing.IsAlive() && outgoing->IsPlaying())
        co_await Engine::WhenAll(fadeIn, outgoing->FadeVolumeAsync(0, fadeSeconds, token));
    else
        co_await fadeIn;
    // If the fade was cancelled, a newer request may already be using the outgoing source for its
    // own track, so only an undisturbed fade may stop it.
    if (!token.IsCancellationRequested() && outgoing.IsAlive() && outgoing->IsPlaying())
    {
        outgoing->Stop();
        SetBgmClip(outgoing, {});
    }
}

void AudioService::SetBgmClip(const Engine::Handle<AudioSourceView>& source, std::string address)
{
    const std::size_t index = source == _bgmA ? 0 : 1;
    // The slot is updated before the comparison, so the old address is checked against what both
    // sources hold now. If A and B both held the same clip, clearing A keeps it for B.
    const auto previous = std::exchange(_bgmAddresses[index], std::move(address));
    // Music clips are the largest sounds: one that no source plays is read again when it is next asked for.
    if (!previous.empty() && previous != _bgmAddresses[0] && previous != _bgmAddresses[1] &&
        !_preloadedAddresses.contains(previous))
        _clipLoader->Release(previous);
}

void AudioService::StopBgm(float fadeSeconds)
{
    if (!_bgmA.IsAlive() && !_bgmB.IsAlive())
        return;
    // Clearing the id lets the same track be asked for again, and makes a track that is still
    // loading give up.
    _currentBgmId.clear();
    const auto token = RenewFade();
    // Both sources, so that a stop during a cross-fade leaves nothing playing.
    for (const auto& source : {_bgmA, _bgmB})
        if (source.IsAlive() && source->IsPlaying())
            StopBgmAsync(source, fadeSeconds, token);
}

Engine::Task<> AudioService::StopBgmAsync(Engine::Handle<AudioSourceView> source, float fadeSeconds,
                                          Engine::CancellationToken token)
{
    co_await source->FadeVolumeAsync(0, fadeSeconds, token);
    // A PlayBgm that came during this fade has cancelled the token, and the source is then left to
    // its cross-fade.
    if (!token.IsCancellationRequested() && source.IsAlive() && source->IsPlaying())
    {
        source->Stop();
        SetBgmClip(source, {});
    }
}

Engine::Task<> AudioService::PreloadAsync(std::string audioId)
{
    if (!_catalog || audioId.empty() || !_serviceCts)
        co_return;
    auto row = _catalog->TryGet(audioId);
    if (!row || row->Addressable.empty())
        co_return;
    // Clips are read whole when they load, so a clip that arrived has its audio data; a preloaded one
    // is kept.
    _preloadedAddresses.insert(row->Addressable);
    // The result can be dropped because the loader keeps the clip. Marking the address first stops
    // SetBgmClip from releasing it, even while this load runs.
    co_await _clipLoader->LoadAsync(row->Addressable);
}

// ---- Sound effects

const AudioConfig* AudioService::PlayableSfxRow(std::string_view audioId) const
{
    // SpawnVoice and the two effect tasks use the pool and the service token without testing them,
    // so every effect must pass this gate first.
    if (!_catalog || !_sfxPool || !_serviceCts || audioId.empty())
        return nullptr;
    const AudioConfig* row = _catalog->Find(audioId);
    if (!row || row->Category == AudioCategory::Bgm)
        return nullptr;
    return row;
}

void AudioService::PlaySfx(std::string_view audioId)
{
    const AudioConfig* row = PlayableSfxRow(audioId);
    if (!row)
        return;
    // The time is recorded when a voice starts, not when it is asked for. With a cooldown of 0.1
    // and a start at 5.00, a request at 5.06 is refused and one at 5.20 plays.
    if (row->CooldownSec > 0)
        if (auto last = _lastPlayTime.find(audioId);
            last != _lastPlayTime.end() && UnscaledNow() - last->second < row->CooldownSec)
            return;
    // A limit below 1 means no limit. Looping voices of the same id count towards it too.
    if (auto count = _activeCount.find(audioId);
        row->MaxConcurrent >= 1 && count != _activeCount.end() && count->second >= row->MaxConcurrent)
        return;
    // A loaded clip on a ready pool starts at once, as the task below would, but without one: a sound
    // played on every hit allocates nothing once its clip is in and its voices are pooled.
    if (auto clip = _clipLoader->Loaded(row->Addressable); clip && IsVoicePoolReady())
    {
        StartVoice(*row, std::move(clip));
        return;
    }
    PlaySfxAsync(*row);
}

void AudioService::PlaySfx2D(std::string_view audioId, Engine::Vector3)
{
    // The position is ignored; the sound plays like any other effect.
    PlaySfx(audioId);
}

Engine::Task<> AudioService::PlaySfxAsync(AudioConfig row)
{
    // Taken before the first wait, because Dispose resets the source and there would be none to
    // ask afterwards.
    const auto token = _serviceCts->Token();
    auto clip = co_await _clipLoader->LoadAsync(row.Addressable);
    if (token.IsCancellationRequested() || !clip)
        co_return;
    co_await WaitForVoicePoolAsync();
    if (token.IsCancellationRequested())
        co_return;
    StartVoice(row, std::move(clip));
}

void AudioService::StartVoice(const AudioConfig& row, std::shared_ptr<Engine::AudioClip> clip)
{
    auto voice = SpawnVoice();
    if (!voice)
        return;
    // Drawn once, so that the playing voice and the computed end time use the same pitch. A
    // 3-second clip at pitch 1.5 ends after 2 seconds. The length must be read before the clip is
    // moved into Play.
    const float pitch = PitchOf(row);
    const double seconds = clip->Length() / pitch;
    voice->Play(std::move(clip), row.Volume, pitch, row.Loop, GroupOf(row));
    // References into an unordered_map survive rehashing and the counts are never erased, so the
    // playing list can keep a pointer to this one.
    std::int32_t& count = _activeCount.try_emplace(row.Id, 0).first->second;
    ++count;
    _lastPlayTime.insert_or_assign(row.Id, UnscaledNow());
    if (row.Loop)
        return;
    // The voice goes back in the first frame after this one in which its clip has ended by real time,
    // whatever the time scale, as a real-time delay resumes.
    if (!_voiceLoop)
        if ((_voiceLoop = Engine::Loop::TryCurrent()))
            _voiceLoop->AddHook(Engine::FramePhase::Animation,
                                Engine::Callback<void()>(this, &AudioService::ReturnEndedVoices),
                                std::numeric_limits<int>::min());
    const std::uint64_t frame = _voiceLoop ? _voiceLoop->FrameCount() : 0;
    const double now = _voiceLoop ? _voiceLoop->Clock().Now() : 0;
    // A clip of no length is due at once, yet it still waits for the next frame, since voices
    // started in the current frame are passed over.
    _playing.push_back(
        {.Voice = std::move(voice), .Count = &count, .Frame = frame, .Due = now + std::max(0.0, seconds)});
}

// Runs first in the animation phase, right after the frame's delays resume, where the voices' timed
// waits went back before.
void AudioService::ReturnEndedVoices()
{
    if (_playing.empty() || !_voiceLoop)
        return;
    constexpr double Tolerance = 1e-9;
    const std::uint64_t frame = _voiceLoop->FrameCount();
    const double now = _voiceLoop->Clock().Now();
    // In the order they started; the rest keep theirs.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _playing.size(); ++i)
    {
        PlayingVoice& playing = _playing[i];
        // The tolerance absorbs rounding: a voice due at 12 counts as ended half a nanosecond
        // early instead of lasting one more frame.
        if (playing.Frame >= frame || now + Tolerance < playing.Due)
        {
            // Voices that stay slide down over the ended ones: if the second of three has ended,
            // the third moves into slot 1 and kept becomes 2.
            if (kept != i)
                _playing[kept] = std::move(playing);
            ++kept;
            continue;
        }
        // Both are taken out of the entry before the pool is called, because a sound started from
        // there may grow the vector and leave the playing reference dangling. The count drops
        // first, so such a sound already finds the place free.
        const Engine::Handle<AudioSourceView> voice = std::move(playing.Voice);
        std::int32_t& count = *playing.Count;
        if (count > 0)
            --count;
        // The pool may start other sounds; the list is read by index from here on.
        if (voice.IsAlive() && voice->IsPlaying())
            voice->Stop();
        if (voice.IsAlive() && _sfxPool)
            _sfxPool->Despawn(voice);
    }
    // Sounds started during the loop were appended, and since size() is read on each pass they
    // were visited and kept as well. The cut therefore removes only returned voices.
    _playing.resize(kept);
}

// The voices still playing are stopped and counted down, but not given back: the pool goes with the service.
void AudioService::StopWatchingVoices()
{
    for (PlayingVoice& playing : _playing)
    {
        if (playing.Voice.IsAlive() && playing.Voice->IsPlaying())
            playing.Voice->Stop();
        if (*playing.Count > 0)
            --*playing.Count;
    }
    _playing.clear();
    if (_voiceLoop && Engine::Loop::TryCurrent() == _voiceLoop)
        _voiceLoop->RemoveHook(Engine::FramePhase::Animation,
                               Engine::Callback<void()>(this, &AudioService::ReturnEndedVoices));
    // Cleared so that the destructor doesn't remove the hook a second time.
    _voiceLoop = nullptr;
}

std::int32_t AudioService::PlaySfxLoop(std::string_view audioId)
{
    const AudioConfig* row = PlayableSfxRow(audioId);
    if (!row)
        return 0;
    // Unlike PlaySfx, a loop has no cooldown, only the concurrency limit. A return of 0 means that
    // nothing was started.
    if (auto count = _activeCount.find(audioId);
        row->MaxConcurrent >= 1 && count != _activeCount.end() && count->second >= row->MaxConcurrent)
        return 0;
    // Incrementing first makes the handles begin at 1, which leaves 0 free for a refusal.
    const std::int32_t handle = ++_lastLoopHandle;
    // The entry must exist before the task runs: the task looks it up after loading, and
    // StopSfxLoop needs it to mark a loop that has no voice yet.
    _loopSfx.insert_or_assign(handle,
                              LoopSfxEntry{.AudioId = std::string(audioId), .View = {}, .StopRequested = false});
    PlaySfxLoopAsync(*row, handle);
    return handle;
}

Engine::Task<> AudioService::PlaySfxLoopAsync(AudioConfig row, std::int32_t handle)
{
    // However the start ends without a voice (no clip, a stop, a failed or cancelled load, or its frame
    // dropped with its task scope), the entry goes with it.
    struct EntryGuard
    {
        std::unordered_map<std::int32_t, LoopSfxEntry>& Loops;
        std::int32_t Handle;
        bool Started = false;
        ~EntryGuard()
        {
            // Erasing by handle does nothing if Dispose has already cleared the map.
            if (!Started)
                Loops.erase(Handle);
        }
    } guard{_loopSfx, handle};

    const auto token = _serviceCts->Token();
    auto clip = co_await _clipLoader->LoadAsync(row.Addressable);
    if (token.IsCancellationRequested() || !clip)
        co_return;
    co_await WaitForVoicePoolAsync();
    // A stop may have come while the clip loaded: then no voice is ever taken.
    auto entry = _loopSfx.find(handle);
    if (token.IsCancellationRequested() || entry == _loopSfx.end() || entry->second.StopRequested)
        co_return;
    auto voice = SpawnVoice();
    // Looked up again because spawning may run code that changes the map, which could invalidate
    // the iterator. If the entry has gone, the new voice goes straight back to the pool.
    entry = _loopSfx.find(handle);
    if (!voice || entry == _loopSfx.end())
    {
        if (voice)
            _sfxPool->Despawn(voice);
        co_return;
    }
    voice->Play(clip, row.Volume, PitchOf(row), true, GroupOf(row));
    // Counted only once the voice plays; ReleaseLoopVoice takes it off again.
    ++_activeCount.try_emplace(row.Id, 0).first->second;
    entry->second.View = voice;
    // From here the entry belongs to StopSfxLoop or Dispose, and the guard must leave it in place.
    guard.Started = true;
}

void AudioService::StopSfxLoop(std::int32_t handle)
{
    auto entry = _loopSfx.find(handle);
    if (handle == 0 || entry == _loopSfx.end())
        return;
    // While the loop is still loading, only this mark is left; its task reads it, takes no voice
    // and removes the entry itself.
    entry->second.StopRequested = true;
    if (!entry->second.View)
        return;
    ReleaseLoopVoice(entry->second);
    // Erased by handle rather than by iterator, since returning the voice may have changed the
    // map.
    _loopSfx.erase(handle);
}

void AudioService::ReleaseLoopVoice(LoopSfxEntry& entry)
{
    // The entry is emptied before the pool is called, so it never refers to a voice that has been
    // given back.
    auto voice = std::exchange(entry.View, {});
    if (voice.IsAlive())
    {
        if (voice->IsPlaying())
            voice->Stop();
        if (_sfxPool)
            _sfxPool->Despawn(voice);
    }
    // Counted down even when the voice's object has already gone; otherwise its place under the
    // limit would stay taken.
    CountDown(entry.AudioId);
}

void AudioService::CountDown(const std::string& audioId)
{
    // The count stops at 0 and its entry stays in the map, because playing voices hold pointers to
    // these counts.
    if (auto count = _activeCount.find(audioId); count != _activeCount.end() && count->second > 0)
        --count->second;
}

Engine::AudioGroupId AudioService::GroupOf(const AudioConfig& row) const
{
    // Every category other than Ui goes to the effects group.
    const auto& group = row.Category == AudioCategory::Ui ? _uiGroup : _sfxGroup;
    return group.value_or(Engine::MasterGroup);
}

float AudioService::PitchOf(const AudioConfig& row) const
{
    // Equal or reversed bounds give the lower one without a random draw, which also keeps the
    // distribution's bounds in order. A pitch of 0 or less becomes 1, since StartVoice divides by
    // it.
    const float pitch = row.PitchMin >= row.PitchMax ? row.PitchMin : RandomBetween(row.PitchMin, row.PitchMax);
    return pitch > 0 ? pitch : 1.0f;
}

// ---- Voices

Engine::Task<> AudioService::LoadVoiceTemplateAsync()
{
    // Ending here leaves the pool without a voice template, but the task still completes, so
    // waiting sounds are not held up.
    if (!_sfxPool || !_assets || !_assets->IsRegistered<Engine::Template>(VoiceTemplateAddress))
        co_return;
    const auto token = _serviceCts->Token();
    Engine::Handle<Engine::SceneObject> instance;
    try
    {
        instance = co_await _assets->InstantiateAsync(std::string(VoiceTemplateAddress), {}, false, std::nullopt);
    }
    catch (const Engine::Error&)
    {
        // A failed load ends the task normally; the sounds that waited for it go on to ask the
        // pool.
        co_return;
    }
    if (!instance.IsAlive())
        co_return;
    // A sample that came too late, or without its voice, is given back at once.
    auto view = instance->GetComponent<AudioSourceView>();
    if (token.IsCancellationRequested() || !view)
    {
        _assets->ReleaseInstance(instance);
        co_return;
    }
    // The sample only stands for its clones.
    instance->SetActive(false);
    // Kept so that Dispose can release it, since the pool clones its voices from this object.
    _voiceSample = instance;
    _sfxPool->RegisterPool(std::string(VoiceTemplateAddress), view, 0);
}

bool AudioService::IsVoicePoolReady() const
{
    // Ready means only that the load is over, even if it failed; SpawnVoice then decides whether
    // there is a voice.
    return !_sfxPoolReadyTask || _sfxPoolReadyTask->IsCompleted();
}

Engine::Task<> AudioService::WaitForVoicePoolAsync()
{
    if (!_sfxPoolReadyTask || _sfxPoolReadyTask->IsCompleted())
        co_return;
    // The wait uses its own copy of the task, so that several sounds can wait for the one template
    // load.
    auto ready = *_sfxPoolReadyTask;
    try
    {
        co_await ready;
    }
    catch (const Engine::Error&)
    {}
}

Engine::Handle<AudioSourceView> AudioService::SpawnVoice()
{
    // An engine error becomes an empty handle, which both StartVoice and PlaySfxLoopAsync take as
    // a reason to play nothing.
    try
    {
        return _sfxPool->Spawn(VoiceTemplateAddress, NoSpawnData);
    }
    catch (const Engine::Error&)
    {
        return {};
    }
}

// ---- Volumes

void AudioService::SetMasterVolume(float volume)
{
    // Only the model is written; the observer added in SetPipeline carries the change to the
    // mixer.
    _settings.MasterVolume().SetValue(std::clamp(volume, 0.0f, 1.0f));
}

void AudioService::SetBgmVolume(float volume)
{
    _settings.BgmVolume().SetValue(std::clamp(volume, 0.0f, 1.0f));
}

void AudioService::SetSfxVolume(float volume)
{
    _settings.SfxVolume().SetValue(std::clamp(volume, 0.0f, 1.0f));
}

void AudioService::WriteVolume(std::string_view parameter, float linear)
{
    // Without a mixer the value is dropped, and ApplyAllVolumes writes the model's values once
    // SetPipeline brings one.
    if (_mixer)
        _mixer->SetFloat(parameter, AudioMixerVolumeConverter::LinearToDb(linear));
}

void AudioService::ApplyAllVolumes()
{
    WriteVolume(MasterVolumeParam, _settings.MasterVolume().Value());
    WriteVolume(BgmVolumeParam, _settings.BgmEnabled().Value() ? _settings.BgmVolume().Value() : 0.0f);
    // Interface sounds have no setting of their own and follow the effects' volume and switch.
    // Switched off means 0, which becomes -80 dB.
    const float sfx = _settings.SfxEnabled().Value() ? _settings.SfxVolume().Value() : 0.0f;
    WriteVolume(SfxVolumeParam, sfx);
    WriteVolume(UiVolumeParam, sfx);
}

void AudioService::OnMasterVolumeChanged(const float& previous, const float& current)
{
    if (!Approximately(previous, current))
        WriteVolume(MasterVolumeParam, current);
}

void AudioService::OnBgmVolumeChanged(const float& previous, const float& current)
{
    // While music is off, a new volume stays in the model, and OnBgmEnabledChanged reads it from
    // there when music is switched on again.
    if (!Approximately(previous, current) && _settings.BgmEnabled().Value())
        WriteVolume(BgmVolumeParam, current);
}

void AudioService::OnSfxVolumeChanged(const float& previous, const float& current)
{
    // The same rule covers the effects: a change made while they are off waits in the model.
    if (Approximately(previous, current) || !_settings.SfxEnabled().Value())
        return;
    WriteVolume(SfxVolumeParam, current);
    WriteVolume(UiVolumeParam, current);
}

void AudioService::OnBgmEnabledChanged(const bool& previous, const bool& current)
{
    if (previous != current)
        WriteVolume(BgmVolumeParam, current ? _settings.BgmVolume().Value() : 0.0f);
}

void AudioService::OnSfxEnabledChanged(const bool& previous, const bool& current)
{
    if (previous == current)
        return;
    const float sfx = current ? _settings.SfxVolume().Value() : 0.0f;
    WriteVolume(SfxVolumeParam, sfx);
    WriteVolume(UiVolumeParam, sfx);
}

void AudioService::StopObservingSettings()
{
    if (!_subscribed)
        return;
    _settings.MasterVolume().StopObservingAll(_lifetime);
    _settings.BgmVolume().StopObservingAll(_lifetime);
    _settings.SfxVolume().StopObservingAll(_lifetime);
    _settings.BgmEnabled().StopObservingAll(_lifetime);
    _settings.SfxEnabled().StopObservingAll(_lifetime);
    // Resetting the flag makes a second call do nothing and lets a later SetPipeline observe the
    // settings again.
    _subscribed = false;
}

} // namespace Quellmark
