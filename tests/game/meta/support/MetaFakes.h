/*
 * In-memory fakes of the services that the tests hand to the code under test. They record calls in
 * public containers or answer with fixed values, and a test reads or clears those containers
 * directly. ManualTicks is the one that calls back, and it does so when the test runs its Tick.
 * Methods with empty bodies accept the call and leave no trace, so a test cannot observe them
 * here.
 */
#pragma once

#include "framework/services/ITickService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/support/BatchLog.h"
#include "game/platform/auth/IPlatformAuthProvider.h"

#include <map>
#include <string>
#include <vector>

namespace Testing {

// The sections of the not-enough-currency guides opened, in order.
class RecordingGuide final : public Quellmark::Contracts::ICurrencyChargeNavigator
{
public:
    // Plain call order with repeats kept, so the same section asked for twice appears twice.
    std::vector<Quellmark::ShopSectionKind> Shown;

    void ShowInsufficientGuide(Quellmark::ShopSectionKind section) override { Shown.push_back(section); }
};

// The toasts shown, in order.
class RecordingToasts final : public Quellmark::Contracts::IToastService
{
public:
    std::vector<std::string> Shown;
    // Grows in step with Shown, so equal indexes belong to the same toast. A test that clears one
    // list and goes on comparing by index must clear the other too.
    std::vector<float> Durations;

    void Show(std::string message, float duration) override
    {
        Shown.push_back(std::move(message));
        Durations.push_back(duration);
    }
    // Hiding leaves the lists alone: they tell what was shown, not what is still visible.
    void Hide() override {}
};

// The last value written at each registered leaf; an unregistered path is ignored, as the tree does.
class RecordingRedDots final : public Quellmark::Contracts::IRedDotService
{
public:
    // A flat map by full path. Values are not added up to parent nodes, so a test asks for the
    // exact leaf.
    std::map<std::string, std::int32_t> Leaves;

    // Registering a path again keeps its present value, because try_emplace does not overwrite.
    void RegisterNode(const std::string& path) override { Leaves.try_emplace(path, 0); }
    void UnregisterNode(const std::string& path) override { Leaves.erase(path); }
    void SetLeafValue(const std::string& path, std::int32_t value) override
    {
        // Looks the path up instead of indexing the map, since indexing would create the missing
        // leaf.
        if (auto leaf = Leaves.find(path); leaf != Leaves.end())
            leaf->second = value;
    }
    // Muting is ignored, so GetValue keeps returning the raw value of a muted node.
    void SetNodeMuted(const std::string&, bool) override {}
    std::int32_t GetValue(const std::string& path) const override
    {
        auto leaf = Leaves.find(path);
        // A path that is not registered reads as 0, just like a registered leaf without a mark. A
        // 0 alone therefore does not show that the leaf exists.
        return leaf == Leaves.end() ? 0 : leaf->second;
    }
    // Subscribers are neither kept nor called; changes have to be read through GetValue.
    void Subscribe(const std::string&, Engine::Callback<void(std::int32_t)>) override {}
    void Unsubscribe(const std::string&, const Engine::Callback<void(std::int32_t)>&) override {}
    void Clear() override { Leaves.clear(); }
};

// Holds the per-frame subscriptions without a loop; a test runs them with Tick.
class ManualTicks final : public Tavrik::Services::ITickService
{
public:
    struct Entry
    {
        Action Callback;
        // Kept for tests to check what was asked for. Tick does not look at it and runs each
        // callback however little time it is given.
        float Interval = 0.0f;
        bool RealTime = false;
    };
    std::vector<Entry> Updates;

    void Tick(float deltaTime)
    {
        // Goes by index and reads the size anew each round, because a callback may subscribe and
        // make the vector reallocate, which would break iterators. An entry added during the loop
        // runs in the same tick.
        for (std::size_t i = 0; i < Updates.size(); ++i)
        {
            // The copy keeps the callable alive while it runs, even if it unsubscribes itself and
            // its entry is erased.
            auto callback = Updates[i].Callback;
            callback(deltaTime);
        }
    }

    // The unnamed flag is dropped; the interval and the real-time flag are kept in the entry.
    void SubscribeOnUpdate(Action action, float deltaTime, bool, bool realTime) override
    {
        Updates.push_back({std::move(action), deltaTime, realTime});
    }
    // Late and fixed subscriptions are discarded, so Tick does not run them and their unsubscribe
    // methods have nothing to do.
    void SubscribeOnLateUpdate(Action, float, bool, bool) override {}
    void SubscribeOnFixedUpdate(Action) override {}
    void Unsubscribe(const Action& action) override { UnsubscribeOnUpdate(action); }
    void UnsubscribeOnUpdate(const Action& action) override
    {
        // Removes every entry with an equal callback, so one call undoes repeated subscriptions.
        std::erase_if(Updates, [&](const Entry& entry) { return entry.Callback == action; });
    }
    void UnsubscribeOnFixedUpdate(const Action&) override {}
    void UnsubscribeOnLateUpdate(const Action&) override {}
    void UnsubscribeAllOnUpdate() override { Updates.clear(); }
    void UnsubscribeAllOnUpdate(const Engine::OwnerRef& subscriber) override
    {
        // Matches by the owner bound to the callback, which lets a subscriber drop all its entries
        // without naming them.
        std::erase_if(Updates, [&](const Entry& entry) { return entry.Callback.Owner() == subscriber; });
    }
    void UnsubscribeAllOnFixedUpdate() override {}
    void UnsubscribeAllOnFixedUpdate(const Engine::OwnerRef&) override {}
    void UnsubscribeAllOnLateUpdate() override {}
    void UnsubscribeAllOnLateUpdate(const Engine::OwnerRef&) override {}
    void UnsubscribeAll() override { Updates.clear(); }
    void UnsubscribeAll(const Engine::OwnerRef& subscriber) override { UnsubscribeAllOnUpdate(subscriber); }
    void Dispose() override { Updates.clear(); }
};

// Signs in to Google as one account, and to Apple not at all.
class GoogleSignIn final : public Quellmark::IPlatformAuthProvider
{
public:
    Engine::Task<Quellmark::PlatformCredential> GetGoogleCredentialAsync(Engine::CancellationToken) override
    {
        // The token is ignored, so a cancelled request still gets this credential.
        co_return Quellmark::PlatformCredential{"google-secret", "player@example.org"};
    }
    Engine::Task<Quellmark::PlatformCredential> GetAppleCredentialAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::PlatformCredential::Failure();
    }
};

// The profile icons and frames granted, in order, over a catalogue of frame 7 ("frame_7", epic).
class RecordingCosmetics final : public Quellmark::Contracts::IProfileCosmeticService
{
public:
    // Fills the frame list with its single entry; the icon list stays empty.
    RecordingCosmetics()
    {
        Quellmark::ProfileFrameConfig frame;
        frame.Id = 7;
        frame.SpriteAddressable = "frame_7";
        frame.Rarity = Quellmark::RewardRarity::Epic;
        _frames.push_back(frame);
    }
    const std::vector<Quellmark::ProfileIconConfig>& GetIcons() const override { return _icons; }
    const std::vector<Quellmark::ProfileFrameConfig>& GetFrames() const override { return _frames; }
    // Everything counts as owned, including ids outside the catalogue, whatever has been granted.
    bool IsOwned(bool, std::int32_t) const override { return true; }
    std::int32_t EquippedIconId() const override { return 1; }
    std::int32_t EquippedFrameId() const override { return 1; }
    // No config is returned although the equipped ids read 1, which fits a catalogue that holds no
    // entry with that id.
    std::optional<Quellmark::ProfileIconConfig> TryGetEquippedIcon() const override { return std::nullopt; }
    std::optional<Quellmark::ProfileFrameConfig> TryGetEquippedFrame() const override { return std::nullopt; }
    bool Equip(bool, std::int32_t) override { return false; }
    // Records each grant, repeats included, and returns false even so. A test should look at
    // Granted and not at the return value.
    bool GrantOwnership(bool isFrame, std::int32_t id) override
    {
        Granted.emplace_back(isFrame, id);
        // Optional: with the default null pointer the grant is just recorded.
        if (Batches)
            Batches->Note("cosmetic");
        return false;
    }
    // Frame effects are refused and not recorded, unlike ownership grants.
    bool GrantFrameEffect(std::int32_t, Engine::DateTime) override { return false; }
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t) const override { return std::nullopt; }
    void SweepExpiredFrameEffects() override {}
    void MarkViewed(bool, std::int32_t) override {}

    // The first part of each pair is true for a frame and false for an icon; the second is the id.
    std::vector<std::pair<bool, std::int32_t>> Granted;
    // When set, each grant is told to it.
    BatchLog* Batches = nullptr;

private:
    std::vector<Quellmark::ProfileIconConfig> _icons;
    std::vector<Quellmark::ProfileFrameConfig> _frames;
};

} // namespace Testing
