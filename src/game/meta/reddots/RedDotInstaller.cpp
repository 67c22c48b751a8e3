/*
 * Fills the red-dot tree with the paths that badges and features later address by name.
 * InstallTree binds a new service and passes it to Install, which registers the constant paths
 * first and then, given configs, walks the config tables for per-item leaves. Three helpers decide
 * how far a failed table read reaches: out to the caller, past one absent table, or no further
 * than its own group. InstallSkillBuild is a separate step that finds the bound service by itself.
 * The installer keeps no state; the tree lives in the service.
 */
#include "game/meta/reddots/RedDotInstaller.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/reddots/SkillBuildRedDotCoordinator.h"

#include <string>
#include <string_view>

namespace Quellmark {

namespace Paths = Contracts::RedDotPaths;
using Tavrik::DataExtensions::IConfigsProvider;

namespace {

void Register(Contracts::IRedDotService& redDots, std::string_view path)
{
    redDots.RegisterNode(std::string(path));
}

// A group over one table; any failure to read it, a missing table included, goes to the caller.
template <typename Row, typename Body>
void EveryRow(const IConfigsProvider& configs, Body body)
{
    for (const Row& row : configs.GetConfigsList<Row>())
        body(row);
}

// A group over one table that a missing table skips; any other failure to read it goes to the caller.
template <typename Row, typename Body>
void UnlessMissing(const IConfigsProvider& configs, Body body)
{
    // Only the read sits inside the try: a KeyNotFoundError thrown by the body while registering
    // is not mistaken for a missing table and reaches the caller.
    std::vector<Row> rows;
    try
    {
        rows = configs.GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return;
    }
    for (const Row& row : rows)
        body(row);
}

// A group that any failure ends quietly, leaving what it registered so far.
template <typename Body>
void Quietly(Body body)
{
    // Covers the read and the registering alike. With three rows and a failure on the third, the
    // leaves of the first two stay. Only exceptions derived from std::exception are caught.
    try
    {
        body();
    }
    catch (const std::exception&)
    {}
}

} // namespace

std::shared_ptr<Contracts::IRedDotService> RedDotInstaller::InstallTree(const RedDotInstallerDependencies& context)
{
    auto redDots = context.Binder.BindService<Contracts::IRedDotService>(std::make_shared<RedDotService>());
    Install(*redDots, context.Configs);
    return redDots;
}

void RedDotInstaller::InstallSkillBuild(const RedDotInstallerDependencies& context)
{
    // It reads the branch that the skin services write; it lives through its own subscriptions.
    if (auto* redDots = Contracts::TryResolvedPointer<Contracts::IRedDotService>())
        context.Binder.Keep(SkillBuildRedDotCoordinator::Create(*redDots));
}

void RedDotInstaller::Install(Contracts::IRedDotService& redDots, const IConfigsProvider* configs)
{
    // Fixed paths go first, so they are already there if a required table throws in the second
    // step.
    InstallFixedPaths(redDots);
    if (configs)
        InstallItemLeaves(redDots, *configs);
}

// RegisterNode creates the missing ancestors of a path and ignores a path it already has, so the
// order within these lists is free and a group may be listed beside its children. A path still has
// to be registered somewhere, because the service ignores writes and subscriptions to one it does
// not know.
void RedDotInstaller::InstallFixedPaths(Contracts::IRedDotService& redDots)
{
    for (std::string_view path :
         {Paths::ActionBar_Bounty, Paths::ActionBar_Unit, Paths::ActionBar_Upgrade, Paths::Lobby_RelicTab,
          Paths::Lobby_RelicTab_New, Paths::Lobby_UpgradeTab, Paths::Lobby_SkillTab_Enhance,
          Paths::Lobby_SkillTab_Research, Paths::Lobby_SkillTab_SkillBuild, Paths::Lobby_DailyQuest_Milestone,
          Paths::Lobby_WaveMilestone, Paths::Lobby_StageChange})
        Register(redDots, path);
    for (std::string_view path :
         {Paths::Lobby_UnitTab, Paths::Lobby_UnitTab_Enhance, Paths::Lobby_UnitTab_New,
          Paths::Lobby_UnitTab_AncientWeapon, Paths::Lobby_UnitTab_AncientWeapon_Entry,
          Paths::Lobby_UnitTab_AncientWeapon_Equip, Paths::Lobby_UnitTab_Trait, Paths::Lobby_UnitTab_Trait_Unlock,
          Paths::Lobby_UnitTab_Trait_RerollNormal, Paths::Lobby_UnitTab_Trait_RerollPremium})
        Register(redDots, path);
    for (std::string_view path :
         {Paths::Lobby_SkillGacha_Single, Paths::Lobby_SkillGacha_Ten, Paths::Lobby_ShopTab_RelicGacha,
          Paths::Lobby_ShopTab_DailyDiamond, Paths::Lobby_Pass, Paths::Lobby_BeginnerPackage,
          Paths::Lobby_FirstPurchase, Paths::Lobby_LuckyMinion_Reward, Paths::Lobby_LuckyMinion_Quest,
          Paths::Lobby_LuckyMinion_Shop, Paths::Lobby_LuckyMinion_SpinSingle, Paths::Lobby_LuckyMinion_SpinMulti,
          Paths::Lobby_MainTab_SpecialShop, Paths::Lobby_MainTab_SpecialShop_Package,
          Paths::Lobby_MainTab_SpecialShop_Weekly, Paths::Lobby_MainTab_SpecialShop_Monthly})
        Register(redDots, path);
    Register(redDots, Paths::Lobby_Dungeon);
    for (std::string_view path :
         {Paths::Lobby_Ark_AttackUpgrade,   Paths::Lobby_Ark_NormalUpgrade,  Paths::Lobby_Ark_SpecialUpgrade,
          Paths::Lobby_Ark_UnitEdit,        Paths::Lobby_Ark_SlotUnlock,     Paths::Lobby_Ark_SeasonReward,
          Paths::Lobby_Ark_Module,          Paths::Lobby_Ark_Shop,           Paths::Lobby_Ark_Shop_Pass,
          Paths::Lobby_Ark_Shop_Exchange,   Paths::Lobby_Ark_Shop_ShopTab,   Paths::Lobby_Ark_Shop_Package,
          Paths::Lobby_Ark_Shop_NormalGold, Paths::Lobby_Ark_Shop_NormalKey, Paths::Lobby_Ark_Shop_SpecialGem,
          Paths::Lobby_Ark_Shop_SpecialKey, Paths::Lobby_Ark_Patrol,         Paths::Lobby_Horde_Reward,
          Paths::Lobby_Horde_SeasonReward,  Paths::Lobby_Horde_Pass})
        Register(redDots, path);
    Register(redDots, Paths::Lobby_NewbieTraining_Pass);
    // Days count from 1 and day 7 is included, so this makes seven leaves and none for day 0.
    for (std::int32_t day = 1; day <= 7; ++day)
        redDots.RegisterNode(Paths::NewbieTrainingDayLeaf(day));
    for (std::string_view path : {Paths::Lobby_Ranking, Paths::Settings_Mailbox, Paths::Settings_Notice,
                                  Paths::Lobby_Profile, Paths::Lobby_Profile_Icon, Paths::Lobby_Profile_Frame})
        Register(redDots, path);
    // These paths do not depend on the skin table, whose read may fail quietly later: they exist
    // even then and read 0 until a count is written.
    for (std::string_view path :
         {Paths::Lobby_Skin, Paths::Lobby_Skin_New, Paths::Lobby_Skin_Unlockable, Paths::Lobby_Skin_Unlockable_Body,
          Paths::Lobby_Skin_Unlockable_Weapon, Paths::Lobby_Skin_RankUpable, Paths::Lobby_Skin_RankUpable_Body,
          Paths::Lobby_Skin_RankUpable_Weapon, Paths::SkinCell_Body, Paths::SkinCell_Weapon})
        Register(redDots, path);
}

// The order of the groups matters on failure: an exception that EveryRow or UnlessMissing lets
// through leaves this method at once, and the groups after it are not registered. A failure inside
// a Quietly group does not affect the following ones.
void RedDotInstaller::InstallItemLeaves(Contracts::IRedDotService& redDots, const IConfigsProvider& configs)
{
    EveryRow<SkillConfig>(configs, [&](const auto& row) { redDots.RegisterNode(Paths::SkillTabNewLeaf(row.Id)); });
    UnlessMissing<SkillResearchNodeConfig>(
        configs, [&](const auto& row) { redDots.RegisterNode(Paths::SkillResearchNodeLeaf(row.Id)); });
    // Two leaves per unit, so that the enhance and new counts are written and cleared
    // independently.
    EveryRow<UnitConfig>(configs, [&](const auto& row) {
        redDots.RegisterNode(Paths::UnitTabEnhanceLeaf(row.Id));
        redDots.RegisterNode(Paths::UnitTabNewLeaf(row.Id));
    });
    // The ancient weapons' table reads as missing while it has no rows, as it ships: missing means none.
    UnlessMissing<AncientWeaponListConfig>(
        configs, [&](const auto& row) { redDots.RegisterNode(Paths::AncientWeaponEquipLeaf(row.Id)); });
    EveryRow<RelicConfig>(configs, [&](const auto& row) {
        redDots.RegisterNode(Paths::RelicTabLeaf(row.Id));
        redDots.RegisterNode(Paths::RelicTabNewLeaf(row.Id));
    });
    // Passes 100 and 200 get no node here: from rows 100, 200, 300 and 400 only 300 and 400 are
    // registered.
    Quietly([&] {
        for (const auto& row : configs.GetConfigsList<PassConfig>())
            if (row.PassId != NewbieTrainingPassId && row.PassId != ArkPassId)
                redDots.RegisterNode(Paths::PassNode(row.PassId));
    });
    Quietly([&] {
        for (const auto& row : configs.GetConfigsList<MembershipConfig>())
            redDots.RegisterNode(Paths::MembershipNode(row.MembershipId));
    });
    // Icons and frames are required tables: if reading one of them throws, the skin, Ark, event,
    // quest and stage groups below are not reached.
    EveryRow<ProfileIconConfig>(configs,
                                [&](const auto& row) { redDots.RegisterNode(Paths::ProfileIconNewLeaf(row.Id)); });
    EveryRow<ProfileFrameConfig>(configs,
                                 [&](const auto& row) { redDots.RegisterNode(Paths::ProfileFrameNewLeaf(row.Id)); });
    Quietly([&] {
        for (const auto& row : configs.GetConfigsList<SkinConfig>())
        {
            redDots.RegisterNode(Paths::SkinNewLeaf(row.Id));
            // The new leaf is for every row, the others for rank 1 rows only. If id 11 has rank 1
            // and id 12 has rank 2, 11 gets four leaves and 12 just one.
            if (row.Rank != 1)
                continue;
            // Any slot other than Weapon falls to the body branch, a slot type added later
            // included.
            if (row.Slot == Data::Skins::SkinSlotType::Weapon)
            {
                redDots.RegisterNode(Paths::SkinUnlockableWeaponLeaf(row.Id));
                redDots.RegisterNode(Paths::SkinRankUpableWeaponLeaf(row.Id));
                redDots.RegisterNode(Paths::SkinCellActionableWeaponLeaf(row.Id));
            }
            else
            {
                redDots.RegisterNode(Paths::SkinUnlockableBodyLeaf(row.Id));
                redDots.RegisterNode(Paths::SkinRankUpableBodyLeaf(row.Id));
                redDots.RegisterNode(Paths::SkinCellActionableBodyLeaf(row.Id));
            }
        }
    });
    // The bunker's leaf is added by hand under id 0 and does not depend on the unit table; a unit
    // row with id 0 would share that leaf.
    redDots.RegisterNode(Paths::ArkUnitEditLeaf(ArkBunkerTargetId));
    EveryRow<UnitConfig>(configs, [&](const auto& row) { redDots.RegisterNode(Paths::ArkUnitEditLeaf(row.Id)); });
    Quietly([&] {
        for (const auto& row : configs.GetConfigsList<ArkModuleConfig>())
            redDots.RegisterNode(Paths::ArkModuleNewLeaf(row.Id));
    });
    // Registered before its table is read, so the event's node exists even when that table is
    // missing. It sits here and not with the fixed paths, so an installation without configs lacks
    // it.
    Register(redDots, Paths::Lobby_LaunchingEvent);
    UnlessMissing<LaunchingEventDataConfig>(
        configs, [&](const auto& row) { redDots.RegisterNode(Paths::LaunchingEventRewardLeaf(row.Id)); });
    UnlessMissing<DailyQuestConfig>(configs,
                                    [&](const auto& row) { redDots.RegisterNode(Paths::DailyQuestLeaf(row.Id)); });
    // The tutorial stage is left out: rows 1, 2 and 99 give leaves for 1 and 2.
    Quietly([&] {
        for (const auto& row : configs.GetConfigsList<StageConfig>())
            if (row.Id != TutorialStageId)
                redDots.RegisterNode(Paths::Lobby_StageChange_Stage(row.Id));
    });
}

} // namespace Quellmark
