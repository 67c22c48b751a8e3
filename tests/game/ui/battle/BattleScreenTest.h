/*
 * Supplies the ground the battle screen tests stand on: scripted services and a fixture that binds
 * them and brings up the UI. The fixture fills the config tables, binds each service under its
 * interface, sets the language and only then starts the UI, so a screen opened by a test finds
 * everything in place. Tests steer the screens through the doubles' public fields, the shared
 * session and the broker, and move time on by running the loop's frames. Session and broker are
 * shared by the doubles and the screens, so a scripted draw reaches both the inventory and the
 * listeners.
 */
#pragma once

#include "framework/data/ConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/TickService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/weapons/WeaponTestDoubles.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/battle/BattleScreens.h"
#include "game/ui/kit/BattleScreenServices.h"
#include "game/ui/kit/KitScreens.h"
#include "support/CollectionFakes.h"
#include "support/ScreenTest.h"

#include <map>
#include <set>

namespace Testing {

using Tavrik::Services::MainInstaller;

// Draws the skill it is told to and merges three copies into the next grade of the same element,
// publishing what the real draw service publishes; a merge result enters the inventory when its trail
// lands.
class ScriptedGacha final : public Quellmark::IGachaService
{
public:
    // Listens for arriving trails, but adds a copy only for merges: a drawn skill is already in
    // the inventory by then and would be counted twice. Session and broker are held by reference
    // and must outlive this object.
    ScriptedGacha(Quellmark::IGameSessionModel& session, Tavrik::Services::IMessageBrokerService& broker)
        : _session(session)
        , _broker(broker)
    {
        _broker.Subscribe<Quellmark::SkillTrailArrivedMessage>({_lifetime, [this](const auto& message) {
                                                                    if (message.IsMerge)
                                                                        Add(message.SkillId, 1);
                                                                }});
    }
    // Ends the subscription, whose handler captures this object.
    ~ScriptedGacha() override { _lifetime.End(); }

    // UpdateSlot takes the new total, so the current count is read first. Copies may be negative;
    // nothing stops the total at zero, so a caller taking copies away checks first, as MergeSkill
    // does.
    void Add(Quellmark::SkillId skill, std::int32_t copies)
    {
        auto& inventory = _session.SkillInventory();
        inventory.UpdateSlot(skill, inventory.GetSlot(skill).Count + copies, 0, 0);
    }

    std::int32_t GetCurrentCost() const override { return Cost; }
    // A draw is always allowed and charges nothing; Cost is only a figure to show.
    bool CanDraw() const override { return true; }
    // The inventory is updated before the message goes out, so a listener that reads the slot sees
    // the new count.
    std::optional<Quellmark::SkillId> DrawSkill() override
    {
        ++Draws;
        Add(NextDraw, 1);
        _broker.Publish(Quellmark::SkillAcquiredMessage{.SkillId = NextDraw, .SkillConfigId = NextDraw.ToConfigId()});
        return NextDraw;
    }
    // Source and position are ignored. The call counts in Draws like a paid one, so Draws alone
    // does not tell the two apart.
    std::optional<Quellmark::SkillId> DrawSkillFree(Quellmark::SkillAcquireSource, Engine::Vector2) override
    {
        return DrawSkill();
    }
    bool CanMerge(Quellmark::SkillId skill) const override
    {
        return _session.SkillInventory().GetSlot(skill).Count >= 3 && skill.Grade < 6;
    }
    // Looks at the grade only, not at the copies held: a grade 5 skill with no copies passes here
    // and fails CanMerge.
    bool CanSynthesizeFurther(Quellmark::SkillId skill) const override { return skill.Grade < 6; }
    // The three copies go at once, but the result is only announced; it enters the inventory when
    // a merge trail's message arrives. With 4 copies of Fire grade 1, a merge leaves 1, and Fire
    // grade 2 stays as it was until then. A test that never lets the trail land will not see it.
    std::optional<Quellmark::SkillId> MergeSkill(Quellmark::SkillId skill) override
    {
        if (!CanMerge(skill))
            return std::nullopt;
        Add(skill, -3);
        const auto result = Quellmark::SkillId::Create(skill.Element, skill.Grade + 1);
        _broker.Publish(Quellmark::SkillMergedMessage{
            .SourceSkillId = skill, .ResultSkillId = result, .ResultSkillConfigId = result.ToConfigId()});
        return result;
    }
    // The same three that CanMerge requires and MergeSkill takes; the numbers have to change
    // together.
    std::int32_t MergeRequiredCount() const override { return 3; }
    const std::array<float, 6>& GetGradeProbabilities() const override { return _probabilities; }
    void SyncCapacityBonus() override {}

    // What the next draw gives; it stays until a test sets another, so repeated draws pile up
    // copies of one skill.
    Quellmark::SkillId NextDraw = Quellmark::SkillId::Create(Quellmark::ElementType::Fire, 1);
    std::int32_t Cost = 24;
    int Draws = 0;

private:
    Quellmark::IGameSessionModel& _session;
    Tavrik::Services::IMessageBrokerService& _broker;
    std::array<float, 6> _probabilities{};
    Engine::LifetimeToken _lifetime;
};

// Every skill unlocked but those listed.
class ScriptedCollection final : public Testing::NeutralSkillCollection
{
public:
    bool IsUnlocked(Quellmark::SkillId skill) const override { return !Locked.contains(skill.ToConfigId()); }

    // Holds config ids, not SkillId values; empty means everything is unlocked.
    std::set<std::int32_t> Locked;
};

// Keeps the messages in the order shown and drops the duration. Hide does not remove any, so a
// test can still read a toast that was taken away.
class RecordingToasts final : public Quellmark::Contracts::IToastService
{
public:
    void Show(std::string message, float) override { Shown.push_back(std::move(message)); }
    void Hide() override {}
    std::vector<std::string> Shown;
};

// Gives the same preview for any skill and level, and never fires, so a screen's figures can be
// compared with fixed numbers.
class FixedPreviewSkills final : public Quellmark::ISkillService
{
public:
    void StartAutoFire() override {}
    void StopAutoFire() override {}
    void Update(float) override {}
    void Cleanup() override {}
    Quellmark::SkillDamagePreview GetDamagePreview(Quellmark::SkillId, std::int32_t) override { return Preview; }
    bool TryFireSkillOnce(Quellmark::SkillId, float, float, std::int32_t) override { return false; }
    void ReduceAllSkillCooldowns(float) override {}

    // Base and final values differ, so a screen that shows one in place of the other is found out.
    Quellmark::SkillDamagePreview Preview{
        .BaseDamage = 120, .FinalDamage = 150, .BaseCooldown = 2, .FinalCooldown = 1.75f};
};

// Only the step moves by itself here. The multiplier stays 1 and the pause flag false unless
// someone writes to the fields, since choosing a step does not touch the multiplier and pause
// requests are ignored.
class SteppedGameTime final : public Quellmark::IGameTimeService
{
public:
    Tavrik::DataExtensions::ObservableField<float>& SpeedMultiplier() override { return _multiplier; }
    Tavrik::DataExtensions::ObservableField<std::int32_t>& SpeedStepIndex() override { return _step; }
    Tavrik::DataExtensions::ObservableField<bool>& IsPaused() override { return _paused; }
    std::int32_t SpeedStepCount() const override { return 2; }
    std::int32_t MaxAllowedStepIndex() const override { return MaxAllowed; }
    // Takes the index as given, without holding it to MaxAllowed; only CycleSpeed respects that
    // limit.
    void SetSpeedStep(std::int32_t index) override { _step.SetValue(index); }
    // Wraps to 0 past the highest allowed step: with MaxAllowed at 1 the steps go 0, 1, 0; with it
    // at 0 the step stays 0.
    void CycleSpeed() override { _step.SetValue(_step.Value() + 1 > MaxAllowed ? 0 : _step.Value() + 1); }
    void RefreshSpeedLimit() override {}
    void SetGameplayActive(bool) override {}
    void PromoteToMaxAllowed() override {}
    void RequestPause(const void*) override {}
    void ReleasePause(const void*) override {}
    void ReleaseAllPauses() override {}

    // An index, not a count: 1 allows both of the two steps, 0 only the first.
    std::int32_t MaxAllowed = 1;

private:
    Tavrik::DataExtensions::ObservableField<float> _multiplier{1};
    Tavrik::DataExtensions::ObservableField<std::int32_t> _step{0};
    Tavrik::DataExtensions::ObservableField<bool> _paused{false};
};

// The weapons' battle slots as a test sets them, each slot's HUD state by hand.
class ScriptedWeaponCombat final : public Quellmark::Contracts::IAncientWeaponCombatService
{
public:
    void StartCombat(bool) override {}
    void Update(float) override {}
    void StopCombat() override {}
    void ResetAllCooldowns() override {}
    void ReduceAllCooldowns(float) override {}
    std::int32_t SlotCount() const override { return Slots; }
    // A slot without an entry gives nullopt, which a screen sees as a slot whose combat has not
    // started. Entries are not checked against SlotCount.
    std::optional<Quellmark::Contracts::AncientWeaponHudState> TryGetSlotHudState(std::int32_t slot) const override
    {
        const auto found = States.find(slot);
        return found == States.end() ? std::nullopt : std::optional(found->second);
    }

    // Keyed by battle slot, not by weapon id or by the cell's place in the row. Empty at the start
    // of each test.
    std::map<std::int32_t, Quellmark::Contracts::AncientWeaponHudState> States;
};

// The battle's screens in the game's content, over a battle session whose services are scripted.
class BattleScreenTest : public ScreenTest
{
public:
    // Runs once for a suite, before its first fixture is built; the constructor's InitUi relies on
    // the window and the registered screens.
    static void SetUpTestSuite()
    {
        OpenWindow("battle screen tests");
        Quellmark::KitScreens::Register();
        Quellmark::Ui::BattleScreens::Register();
    }

protected:
    // The wave table is the one thing a suite may fill itself; the rest is the same for all.
    explicit BattleScreenTest(std::vector<Quellmark::WaveConfig> waves = {})
    {
        // Three elements of six grades make 18 rows.
        std::vector<Quellmark::SkillConfig> skills;
        for (int element = 1; element <= 3; ++element)
            for (int grade = 1; grade <= 6; ++grade)
            {
                Quellmark::SkillConfig row;
                // Element in the hundreds, grade in the units: element 2 at grade 4 is 204. Grades
                // stay below 100, so no two ids meet.
                row.Id = element * 100 + grade;
                row.Grade = grade;
                // All skills share one name and one description, so a test has to tell them apart
                // by id, grade or icon, not by text.
                row.NameKey = Quellmark::LocalizationKeys::SkillGradeCommon;
                row.DescriptionKey = Quellmark::LocalizationKeys::SkillGradeRare;
                // The skills' own icons, where the art has one.
                const std::string icon = "icon_skill_" + std::to_string(row.Id);
                // Rows without a matching picture keep their icon address unset instead of
                // pointing at an asset that cannot be found.
                if (catalog->Find(icon))
                    row.IconAddressable = icon;
                skills.push_back(row);
            }
        // Passed as a copy, because the inventory is set up from the same rows below; the waves
        // are moved, as this is their last use.
        configs->AddConfigs<Quellmark::SkillConfig>([](const auto& row) { return row.Id; }, skills);
        configs->AddConfigs<Quellmark::WaveConfig>([](const auto& row) { return row.Id; }, std::move(waves));
        session->SkillInventory().Initialize(skills);
        BindBattleScreenServices(configs, broker, tick, session, gameTime, service, catalog);
        MainInstaller::Bind<Quellmark::IGachaService>(std::static_pointer_cast<Quellmark::IGachaService>(gacha));
        MainInstaller::Bind<Quellmark::ISkillCollectionService>(
            std::static_pointer_cast<Quellmark::ISkillCollectionService>(collection));
        MainInstaller::Bind<Quellmark::Contracts::IToastService>(
            std::static_pointer_cast<Quellmark::Contracts::IToastService>(toasts));
        MainInstaller::Bind<Quellmark::ISkillService>(std::static_pointer_cast<Quellmark::ISkillService>(skillService));
        MainInstaller::Bind<Quellmark::Contracts::IAncientWeaponService>(
            std::static_pointer_cast<Quellmark::Contracts::IAncientWeaponService>(weapons));
        MainInstaller::Bind<Quellmark::Contracts::IAncientWeaponCombatService>(
            std::static_pointer_cast<Quellmark::Contracts::IAncientWeaponCombatService>(weaponCombat));
        // Language and services are in place before the UI starts, so nothing built from here on
        // has to do without them.
        UseLanguage("ko");
        InitUi();
    }

    // Swaps the texts for another language and may be called again in the middle of a test. The
    // names are the text tables handed to the localization.
    void UseLanguage(const std::string& code)
    {
        localization = std::make_shared<ContentLocalization>(
            code, std::vector<std::string>{"battle_ui", "ui", "skill", "toast", "combatlog", "common", "settings",
                                           "horde", "ancientweapon"});
        // The earlier language's binding is removed first, so the interface has a single
        // implementation when the new one is bound. Only this type is cleaned; the other services
        // stay bound.
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }

    // Runs frames until the screen is open, ten at most. T has to open within that, since Result
    // is read straight after the loop.
    template <typename T>
    Engine::Handle<T> Open()
    {
        auto open = service->OpenUiAsync<T>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        return open.Result();
    }

    // Members are built in the order written, before the constructor's body binds them. Those that
    // take others, such as gacha, therefore have to stay below what they use.
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Tavrik::Services::TickService> tick = std::make_shared<Tavrik::Services::TickService>(loop);
    std::shared_ptr<Quellmark::GameSessionModel> session =
        std::make_shared<Quellmark::GameSessionModel>(Quellmark::PlayerConfig{.MaxHp = 100});
    // Refers to session and broker, which stand above it and so are destroyed after it; its
    // destructor can still end the subscription.
    std::shared_ptr<ScriptedGacha> gacha = std::make_shared<ScriptedGacha>(*session, *broker);
    std::shared_ptr<ScriptedCollection> collection = std::make_shared<ScriptedCollection>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<FixedPreviewSkills> skillService = std::make_shared<FixedPreviewSkills>();
    std::shared_ptr<SteppedGameTime> gameTime = std::make_shared<SteppedGameTime>();
    std::shared_ptr<Quellmark::WeaponTesting::FakeWeapons> weapons =
        std::make_shared<Quellmark::WeaponTesting::FakeWeapons>();
    std::shared_ptr<ScriptedWeaponCombat> weaponCombat = std::make_shared<ScriptedWeaponCombat>();
    // Empty until the constructor calls UseLanguage; replaced by each later call, so read it anew
    // after a switch.
    std::shared_ptr<ContentLocalization> localization;
};

} // namespace Testing
