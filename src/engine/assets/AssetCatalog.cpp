/*
 * Keeps one slot per asset address and loads, shares and drops the asset in it. LoadUntyped checks
 * the address and type, LoadSlot takes a hold and joins or starts the one read of that slot, and
 * ReadAsset fills it and wakes the waiters. The asset is dropped when its last hold goes, and a
 * later load reads it again. Assets can be read ahead on pool threads, and the load then collects
 * the result. Slots, hold counts and instances have no lock, so they belong to a single thread;
 * only the pool's queue is shared with others.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/FreedPages.h"
#include "engine/assets/SpriteAtlasLoader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateTheme.h"
#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Memory.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {

namespace {

// How assets of one kind are read. Type is the address of a tag that stands for the C++ type and
// is compared with the one a load asks for.
struct KindReader
{
    const void* Type = nullptr;
    // Reads one asset; it may wait for other loads, as a template waits for its sprites.
    std::function<Task<std::shared_ptr<void>>(AssetEntry entry)> Load;
    // Told when an asset of the kind is dropped; the sprite reader keeps its atlas pages by it.
    std::function<void(const AssetEntry&)> Dropped;
    // Reads one asset on any thread, for the kinds that can be read ahead of their load.
    std::function<std::shared_ptr<void>(const AssetEntry& entry)> ReadOnAnyThread;
};

// Reading and Pending are set together when a read starts and cleared together when it ends. Asset
// is null before the first load, after a failed one and after a drop, while the slot itself stays
// for the life of the state.
struct AssetSlot
{
    AssetEntry Entry;
    std::shared_ptr<void> Asset;
    int Holds = 0;
    bool Reading = false;
    Task<std::shared_ptr<void>> Pending;
};

// Keeps the template held for as long as an object made from it lives, along with the registration
// that removes this entry on destruction.
struct Instance
{
    AssetHandle<Template> Source;
    CancellationRegistration OnDestroy;
};

// Reads assets ahead of their load on up to a few threads, which end once nothing is left to read.
class ReadAheadPool final
{
public:
    using Read = std::packaged_task<std::shared_ptr<void>()>;

    ReadAheadPool() = default;
    // Readers stop only when the queue is empty, so this waits for every queued read, not just for
    // those under way.
    ~ReadAheadPool()
    {
        for (auto& thread : _threads)
            thread.join();
    }
    ReadAheadPool(const ReadAheadPool&) = delete;
    ReadAheadPool& operator=(const ReadAheadPool&) = delete;

    // The future also carries whatever the read throws. Twenty reads added at once start up to 8
    // threads, and the rest wait in the queue.
    std::future<std::shared_ptr<void>> Add(Read read)
    {
        // Taken before the move, because a moved-from task has no future to give.
        auto result = read.get_future();
        const std::lock_guard lock(_lock);
        _waiting.push_back(std::move(read));
        if (_running < MaxReaders)
        {
            ++_running;
            _threads.emplace_back([this] { ReadAll(); });
        }
        return result;
    }

private:
    static constexpr std::size_t MaxReaders = 8;

    void ReadAll()
    {
        while (true)
        {
            Read read;
            {
                const std::lock_guard lock(_lock);
                // The empty queue is seen and the count lowered under one lock. Otherwise Add
                // could find all readers running, start none, and leave its read in a queue that
                // nobody looks at again.
                if (_waiting.empty())
                {
                    --_running;
                    return;
                }
                read = std::move(_waiting.front());
                _waiting.pop_front();
            }
            // Runs outside the lock, so other readers can take their work meanwhile.
            read();
        }
    }

    std::mutex _lock;
    std::deque<Read> _waiting;
    std::size_t _running = 0;
    std::vector<std::thread> _threads;
};

} // namespace

// What is freed leaves its pages to the allocator: they go back to the system once the frame's
// destruction has freed what a closed screen held, once a frame at most.
namespace {
namespace FreedPages {

// The loop and frame whose end is asked for, so that a frame asks once.
const Loop* askedLoop = nullptr;
std::uint64_t askedFrame = 0;

// Removes its own hook first, so each request runs once.
void Return()
{
    Loop::Current().RemoveHook(FramePhase::Destruction, Callback<void()>(&Return));
    askedLoop = nullptr;
    ReturnFreedPagesToTheSystem();
}

void ReturnAfterThisFrame()
{
    // Without a loop no frame end will come, so the pages go back at once.
    auto* loop = Loop::TryCurrent();
    if (!loop)
    {
        ReturnFreedPagesToTheSystem();
        return;
    }
    // Ten drops in one frame add one hook. The loop is compared too, since another loop may stand
    // at the same frame count.
    if (askedLoop == loop && askedFrame == loop->FrameCount())
        return;
    askedLoop = loop;
    askedFrame = loop->FrameCount();
    // The highest order value is meant to place this after the phase's other hooks, when their
    // objects have been freed.
    loop->AddHook(FramePhase::Destruction, Callback<void()>(&Return), INT_MAX);
}

} // namespace FreedPages

} // namespace

void ReturnFreedPagesAfterThisFrame()
{
    FreedPages::ReturnAfterThisFrame();
}

struct AssetCatalog::State : std::enable_shared_from_this<AssetCatalog::State>
{
    // The transparent comparison lets a string_view be looked up without making a string.
    std::map<std::string, std::shared_ptr<AssetSlot>, std::less<>> Slots;
    // Indexed by the value of AssetKind. A kind beyond the fifth makes ReaderOf throw until the
    // array grows.
    std::array<KindReader, 5> Readers;
    std::filesystem::path TemplateFolder;
    std::shared_ptr<const TemplateTheme> Theme;
    std::unordered_map<std::uint64_t, Instance> Instances;
    std::shared_ptr<SpriteAtlasLoader> Atlas;
    // Assets being read on threads of their own ahead of their load, by their address.
    std::map<std::string, std::future<std::shared_ptr<void>>, std::less<>> ReadingAhead;
    // Destroyed before the futures and readers declared above it, so its threads are joined while
    // those still exist.
    ReadAheadPool AheadReaders;
    ReadAheadWait AheadWait = ReadAheadWait::InFrames;
    int Reads = 0;

    KindReader& ReaderOf(AssetKind kind) { return Readers.at(static_cast<std::size_t>(kind)); }

    // True while a load should let a frame go by before it takes the read ahead of `address`.
    bool WaitsAFrameFor(std::string_view address) const
    {
        // Without a loop there is no next frame to wait for, so the load goes straight on to take
        // the result.
        return AheadWait == ReadAheadWait::InFrames && Loop::TryCurrent() && IsReadingAhead(address);
    }

    bool IsReadingAhead(std::string_view address) const
    {
        auto found = ReadingAhead.find(address);
        // Waiting for zero seconds only asks for the state. An address that nobody is reading
        // ahead, or whose result was already taken, answers false.
        return found != ReadingAhead.end() &&
               found->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

    void Drop(AssetSlot& slot)
    {
        // An empty slot returns here, so the kind's Dropped runs once for each asset that was
        // loaded.
        if (!slot.Asset)
            return;
        // The slot lets go of its reference before Dropped is told. The object itself lives on
        // while someone else still shares it.
        slot.Asset.reset();
        if (auto& dropped = ReaderOf(slot.Entry.Kind).Dropped)
            dropped(slot.Entry);
        if (slot.Entry.Kind == AssetKind::Sprite || slot.Entry.Kind == AssetKind::AudioClip ||
            slot.Entry.Kind == AssetKind::Template)
            ReturnFreedPagesAfterThisFrame();
    }
};

namespace Detail {

// Counts one user of a slot from construction to destruction. Two loads of an address make Holds
// 2; the first release leaves the asset in place and the second drops it.
class AssetHold final
{
public:
    AssetHold(std::weak_ptr<AssetCatalog::State> state, std::shared_ptr<AssetSlot> slot)
        : _state(std::move(state))
        , _slot(std::move(slot))
    {
        ++_slot->Holds;
    }
    ~AssetHold()
    {
        // While a read is under way there is nothing to drop yet; ReadAsset looks at Holds when it
        // ends and drops the asset then.
        if (--_slot->Holds > 0 || _slot->Reading)
            return;
        // A hold may outlive the catalog. With the state gone no reader is left to tell, so only
        // the reference is let go.
        if (auto state = _state.lock())
            state->Drop(*_slot);
        else
            _slot->Asset.reset();
    }
    AssetHold(const AssetHold&) = delete;
    AssetHold& operator=(const AssetHold&) = delete;

private:
    std::weak_ptr<AssetCatalog::State> _state;
    std::shared_ptr<AssetSlot> _slot;
};

} // namespace Detail

namespace {

// Ends a read that its task scope dropped, so that the next load starts a new one.
class ReadGuard final
{
public:
    ReadGuard(std::shared_ptr<AssetSlot> slot, CompletionSource<std::shared_ptr<void>> done)
        : _slot(std::move(slot))
        , _done(std::move(done))
    {}
    // Runs undismissed when the coroutine is destroyed during a wait. The slot is reset before the
    // waiters are cancelled, so a load that they start at once finds it free.
    ~ReadGuard()
    {
        if (_dismissed)
            return;
        _slot->Reading = false;
        _slot->Pending = {};
        _done.TrySetCancelled();
    }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

    // The read has ended and says so itself; a waiter it wakes may already have started the next one.
    void Dismiss() { _dismissed = true; }

private:
    std::shared_ptr<AssetSlot> _slot;
    CompletionSource<std::shared_ptr<void>> _done;
    bool _dismissed = false;
};

// Reads one asset into its slot and reports through `done`, which every load waiting for this slot
// shares. Errors are kept in `failure` and handed on at the end, after the slot has been reset.
Task<> ReadAsset(std::shared_ptr<AssetCatalog::State> state, std::shared_ptr<AssetSlot> slot,
                 CompletionSource<std::shared_ptr<void>> done)
{
    ReadGuard guard(slot, done);
    if (Loop::TryCurrent())
        co_await NextFrame();
    std::shared_ptr<void> asset;
    std::exception_ptr failure;
    try
    {
        ++state->Reads;
        // What is still being read ahead is waited for a frame at a time, so the frames go on meanwhile,
        // or within this frame when the catalog is told so.
        while (state->WaitsAFrameFor(slot->Entry.Address))
            co_await NextFrame();
        // Taking the entry out of the map makes a read-ahead result good for one load. get()
        // blocks for whatever is left of the read and rethrows its error, which the handlers below
        // treat like any other.
        if (auto ahead = state->ReadingAhead.extract(slot->Entry.Address))
            asset = ahead.mapped().get();
        else
            asset = co_await state->ReaderOf(slot->Entry.Kind).Load(slot->Entry);
        // A reader that returns null counts as a failure, so waiters never receive an empty asset
        // as a success.
        if (!asset)
            throw AssetLoadError(
                fmt::format("{}: the file holds no {}", slot->Entry.File.string(), EnumToString(slot->Entry.Kind)));
    }
    catch (const CancelledError&)
    {
        // Cancellation passes through unchanged, so that waiters can tell it from a failed load.
        failure = std::current_exception();
    }
    catch (const AssetLoadError&)
    {
        failure = std::current_exception();
    }
    catch (const std::exception& error)
    {
        // Other errors are wrapped with the file's path, which they may not mention themselves.
        failure =
            std::make_exception_ptr(AssetLoadError(fmt::format("{}: {}", slot->Entry.File.string(), error.what())));
    }
    guard.Dismiss();
    slot->Reading = false;
    slot->Pending = {};
    if (failure)
    {
        // Nothing of the failure stays in the slot, so the next load tries again.
        done.TrySetException(failure);
        co_return;
    }
    slot->Asset = asset;
    // Every hold may have gone during the read. The slot then drops the asset at once, while this
    // coroutine's own reference still serves the result below.
    if (slot->Holds == 0)
        state->Drop(*slot);
    done.TrySetResult(std::move(asset));
}

// A finished load without an asset, for callers that are no coroutines themselves.
Task<Detail::UntypedAsset> Nothing()
{
    co_return Detail::UntypedAsset{};
}

// Three loads of one address started together share a single read. If that read fails, its error
// comes out of the await here and the hold goes with the coroutine.
Task<Detail::UntypedAsset> LoadSlot(std::shared_ptr<AssetCatalog::State> state, std::shared_ptr<AssetSlot> slot)
{
    // Taken before any waiting; otherwise ReadAsset would find no holds at its end and drop the
    // asset that this load waits for.
    auto hold = std::make_shared<Detail::AssetHold>(state, slot);
    if (!slot->Asset)
    {
        if (!slot->Reading)
        {
            CompletionSource<std::shared_ptr<void>> done;
            slot->Reading = true;
            slot->Pending = done.Task();
            ReadAsset(state, slot, done);
        }
        // A copy, because ReadAsset clears the slot's own task when it ends, while this one is
        // still being awaited.
        auto pending = slot->Pending;
        co_await pending;
    }
    co_return Detail::UntypedAsset{slot->Asset, std::move(hold), slot->Entry.Address};
}

std::shared_ptr<void> ParseJson(const AssetEntry& entry)
{
    return std::make_shared<JsonValue>(JsonValue::Parse(ReadTextFile(entry.File)));
}

Task<std::shared_ptr<void>> ReadJson(AssetEntry entry)
{
    co_return ParseJson(entry);
}

// Clips never change once made; the catalog hands them out as it hands out every asset, and sources take
// them as const.
std::shared_ptr<void> DecodeClip(const AssetEntry& entry)
{
    // The catalog stores assets as shared_ptr<void>, to which a pointer to const does not convert.
    return std::const_pointer_cast<AudioClip>(AudioClip::LoadWav(entry.File));
}

Task<std::shared_ptr<void>> ReadClip(AssetEntry entry)
{
    co_return DecodeClip(entry);
}

// A picture still being decoded ahead is waited for a frame at a time, so the frames go on meanwhile;
// the load then takes the decoded pixels, which waits within the frame for what is left of them.
Task<std::shared_ptr<void>> ReadSpriteReadAhead(std::shared_ptr<SpriteAtlasLoader> atlas, AssetEntry entry)
{
    while (atlas->IsReadingAhead(entry) && Loop::TryCurrent())
        co_await NextFrame();
    co_return co_await Detail::Erase(atlas->Load(std::move(entry)));
}

// Ties the template's hold to the new object through the Instances table: destroying the object by
// any route erases the entry and so releases the template. An empty load gives an empty handle.
Task<Handle<SceneObject>> Instantiate(std::shared_ptr<AssetCatalog::State> state, Task<AssetHandle<Template>> load,
                                      Handle<SceneObject> parent, bool placeInWorldSpace)
{
    auto source = co_await load;
    if (!source)
        co_return Handle<SceneObject>();
    auto instance = source->Instantiate(parent, placeInWorldSpace);
    const auto id = instance.InstanceId();
    // The state owns the instance table and, through it, this callback. A strong reference here
    // would keep the state alive for as long as the entry exists.
    std::weak_ptr<AssetCatalog::State> weakState = state;
    auto registration = instance->DestroyToken().RegisterInternal([weakState, id] {
        if (auto alive = weakState.lock())
            alive->Instances.erase(id);
    });
    state->Instances.emplace(id, Instance{std::move(source), std::move(registration)});
    co_return instance;
}

} // namespace

AssetCatalog::AssetCatalog(std::shared_ptr<State> state)
    : _state(std::move(state))
{}

AssetCatalog::~AssetCatalog() = default;

// Makes a slot for each entry and sets up a reader for each of the five kinds. No asset is loaded
// yet.
std::shared_ptr<AssetCatalog> AssetCatalog::FromEntries(std::vector<AssetEntry> entries,
                                                        std::filesystem::path templateFolder, float screenScale)
{
    auto state = std::make_shared<State>();
    state->TemplateFolder = std::move(templateFolder);
    for (auto& entry : entries)
    {
        auto& slot = state->Slots[entry.Address];
        // A pointer already there means that the address was seen before. The error names both
        // files.
        if (slot)
            throw AssetLoadError(fmt::format("'{}' is claimed by both {} and {}", entry.Address,
                                             slot->Entry.File.string(), entry.File.string()));
        slot = std::make_shared<AssetSlot>();
        slot->Entry = std::move(entry);
    }
    std::shared_ptr<AssetCatalog> catalog(new AssetCatalog(state));

    std::vector<const AssetEntry*> sprites;
    // The pointers lead into slots that are not replaced later, so they stay valid as long as the
    // state does.
    for (const auto& [address, slot] : state->Slots)
        if (slot->Entry.Kind == AssetKind::Sprite)
            sprites.push_back(&slot->Entry);
    auto atlas = std::make_shared<SpriteAtlasLoader>(sprites, screenScale);
    auto& spriteReader = state->ReaderOf(AssetKind::Sprite);
    spriteReader.Type = &Detail::AssetTypeTag<Sprite>;
    // The readers live in the state, which outlives every load that they start.
    spriteReader.Load = [atlas, owner = state.get()](AssetEntry entry) {
        return owner->AheadWait == ReadAheadWait::InFrames && atlas->IsReadingAhead(entry)
                   ? ReadSpriteReadAhead(atlas, std::move(entry))
                   : Detail::Erase(atlas->Load(std::move(entry)));
    };
    spriteReader.Dropped = [atlas](const AssetEntry& entry) { atlas->Dropped(entry); };
    state->Atlas = atlas;

    // The catalog owns the state and the state owns this reader, so a shared pointer here would
    // close a circle and neither would be freed.
    std::weak_ptr<AssetCatalog> weakCatalog = catalog;
    auto& templateReader = state->ReaderOf(AssetKind::Template);
    templateReader.Type = &Detail::AssetTypeTag<Template>;
    templateReader.Load = [weakCatalog](AssetEntry entry) {
        return Detail::Erase(Template::LoadAsync(weakCatalog.lock(), std::move(entry)));
    };

    auto& clipReader = state->ReaderOf(AssetKind::AudioClip);
    clipReader.Type = &Detail::AssetTypeTag<AudioClip>;
    clipReader.Load = &ReadClip;
    clipReader.ReadOnAnyThread = &DecodeClip;

    for (auto kind : {AssetKind::ConfigTable, AssetKind::Texts})
    {
        auto& reader = state->ReaderOf(kind);
        reader.Type = &Detail::AssetTypeTag<JsonValue>;
        reader.Load = &ReadJson;
        reader.ReadOnAnyThread = &ParseJson;
    }
    return catalog;
}

std::shared_ptr<AssetCatalog> AssetCatalog::Gather(const ContentFolders& folders)
{
    return FromEntries(GatherContent(folders), folders.Sources / "templates", folders.ScreenScale);
}

// Ordered by address, as the map is. The pointers lead into the catalog's slots and last no longer
// than these.
std::vector<const AssetEntry*> AssetCatalog::Entries() const
{
    std::vector<const AssetEntry*> entries;
    entries.reserve(_state->Slots.size());
    for (const auto& [address, slot] : _state->Slots)
        entries.push_back(&slot->Entry);
    return entries;
}

const AssetEntry* AssetCatalog::Find(std::string_view address) const
{
    auto found = _state->Slots.find(address);
    return found == _state->Slots.end() ? nullptr : &found->second->Entry;
}

bool AssetCatalog::IsRegisteredUntyped(std::string_view address, const void* type) const
{
    const auto* entry = Find(address);
    if (!entry)
        return false;
    return _state->ReaderOf(entry->Kind).Type == type;
}

// An unknown address or a wrong type is no exception but an empty asset, logged only if a level is
// given. An audio clip asked for as a sprite ends this way without being read.
Task<Detail::UntypedAsset> AssetCatalog::LoadUntyped(std::string address, const void* type,
                                                     std::optional<LogLevel> logMissing)
{
    auto found = _state->Slots.find(address);
    if (found == _state->Slots.end())
    {
        if (logMissing)
            Log::Write(*logMissing, fmt::format("No asset at '{}'", address));
        return Nothing();
    }
    const auto& slot = found->second;
    const auto& reader = _state->ReaderOf(slot->Entry.Kind);
    if (reader.Type != type)
    {
        if (logMissing)
            Log::Write(*logMissing, fmt::format("'{}' is a {} asset, which does not load as the type asked for",
                                                address, EnumToString(slot->Entry.Kind)));
        return Nothing();
    }
    return LoadSlot(_state, slot);
}

// Does nothing for an asset that is loaded or being read, nor for a template, whose reader has no
// ReadOnAnyThread. Sprites go to the atlas loader instead of the pool. An error during the read
// surfaces only in the load that collects it.
void AssetCatalog::ReadAhead(std::string_view address)
{
    auto found = _state->Slots.find(address);
    if (found == _state->Slots.end() || found->second->Asset || found->second->Reading)
        return;
    const AssetEntry& entry = found->second->Entry;
    if (entry.Kind == AssetKind::Sprite)
    {
        _state->Atlas->ReadAhead(entry);
        return;
    }
    const auto& read = _state->ReaderOf(entry.Kind).ReadOnAnyThread;
    // Checked first because the arguments of emplace are evaluated in any case, which would queue
    // a second read of the same file. The closure copies the reader function and the entry, so the
    // thread does not touch the slot.
    if (read && !_state->ReadingAhead.contains(address))
        _state->ReadingAhead.emplace(
            entry.Address, _state->AheadReaders.Add(ReadAheadPool::Read([read, entry] { return read(entry); })));
}

// Also affects loads already waiting, as ReadAsset looks at the setting again on each frame.
void AssetCatalog::SetReadAheadWait(ReadAheadWait wait)
{
    _state->AheadWait = wait;
}

Task<Handle<SceneObject>> AssetCatalog::InstantiateAsync(std::string address, Handle<SceneObject> parent,
                                                         bool placeInWorldSpace, std::optional<LogLevel> logMissing)
{
    return Instantiate(_state, LoadAsync<Template>(std::move(address), logMissing), std::move(parent),
                       placeInWorldSpace);
}

// Returns false for an empty handle and for an object that this catalog did not make or has
// already let go.
bool AssetCatalog::ReleaseInstance(const Handle<SceneObject>& instance)
{
    if (!instance)
        return false;
    auto found = _state->Instances.find(instance.InstanceId());
    if (found == _state->Instances.end())
        return false;
    // Moved into a local so the template stays held until after Destroy. The entry is erased
    // first, so the destruction callback finds nothing left under this id.
    auto source = std::move(found->second.Source);
    _state->Instances.erase(found);
    instance->Destroy();
    return true;
}

// Loads still in progress count too, since each takes its hold before it waits.
int AssetCatalog::HoldCount(std::string_view address) const
{
    auto found = _state->Slots.find(address);
    return found == _state->Slots.end() ? 0 : found->second->Holds;
}

bool AssetCatalog::IsLoaded(std::string_view address) const
{
    auto found = _state->Slots.find(address);
    return found != _state->Slots.end() && found->second->Asset != nullptr;
}

// Counts the reads begun by loads, failed ones included. Reading ahead adds nothing until a load
// collects the result.
int AssetCatalog::ReadCount() const
{
    return _state->Reads;
}

// Knows only the pool's reads, so it is false for sprites. It turns false again once a load has
// taken the result.
bool AssetCatalog::HasReadAhead(std::string_view address) const
{
    auto found = _state->ReadingAhead.find(address);
    return found != _state->ReadingAhead.end() &&
           found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::filesystem::path& AssetCatalog::TemplateFolder() const
{
    return _state->TemplateFolder;
}

// Read from the template folder on first use and kept from then on. If loading throws, nothing is
// stored and the next call tries again.
std::shared_ptr<const TemplateTheme> AssetCatalog::Theme() const
{
    if (!_state->Theme)
        _state->Theme = TemplateTheme::Load(_state->TemplateFolder / "theme.xml");
    return _state->Theme;
}

} // namespace Engine
