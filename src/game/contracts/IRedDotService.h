/*
 * Carries attention counts from the features that set them to the badges that show them, with a
 * slash-separated path as the only link between the two sides. A writer registers a path and then
 * sets the count of its leaf; ancestors read sums, so a badge can listen at whatever level it
 * covers. Order matters: a count set before its node is registered is dropped, and a misspelt path
 * loses it silently. The path constants and builders therefore give writers and badges one shared
 * spelling. The constants are string views while the service takes std::string, so callers convert
 * them explicitly; the builders already return owned strings.
 */
#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {

// The tree through which features ask for the player's attention: each leaf holds a count, each node
// above reads the sum of its children, and badges subscribe to one path.
class IRedDotService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRedDotService> Declared{"Quellmark.Contracts",
                                                                                "IRedDotService"};

    virtual ~IRedDotService() = default;

    // Makes sure the node and all its ancestors exist.
    virtual void RegisterNode(const std::string& path) = 0;
    // Takes the same full path that RegisterNode was given; for a per-item leaf, the builder
    // called with the same id yields it again.
    virtual void UnregisterNode(const std::string& path) = 0;
    // An unregistered path is ignored.
    virtual void SetLeafValue(const std::string& path, std::int32_t value) = 0;
    // Works on a single node, so a feature can silence some branches and leave their siblings lit,
    // as the ArkEntryGatedNodes list does for the Ark.
    virtual void SetNodeMuted(const std::string& path, bool muted) = 0;
    // 0 for a path that is not in the tree.
    virtual std::int32_t GetValue(const std::string& path) const = 0;
    // Subscribing to an inner path covers leaves whose ids the badge does not know: a badge on
    // Lobby_Profile_Icon follows every icon leaf through their sum.
    virtual void Subscribe(const std::string& path, Engine::Callback<void(std::int32_t)> callback) = 0;
    // The callback is passed again to tell apart several subscribers of one path, so a subscriber
    // has to keep the one it gave to Subscribe.
    virtual void Unsubscribe(const std::string& path, const Engine::Callback<void(std::int32_t)>& callback) = 0;
    virtual void Clear() = 0;
};

// The red-dot paths that writers and badges share: full paths, and builders of the per-item leaves,
// which append an id to a prefix. Where the prefix does not end in "/" the id is part of the last
// segment, so the leaf is a child of the prefix's parent.
namespace RedDotPaths {

// The path literals and the builders write the slash out themselves, so changing this constant
// alone moves no node.
inline constexpr char Separator = '/';
// Every path here starts with this segment, so its value adds up all the branches.
inline constexpr std::string_view Root = "Root";

// A branch beside Lobby: its counts reach Root but never light a lobby badge.
inline constexpr std::string_view ActionBar = "Root/ActionBar";
inline constexpr std::string_view ActionBar_Bounty = "Root/ActionBar/Bounty";
inline constexpr std::string_view ActionBar_Unit = "Root/ActionBar/Unit";
inline constexpr std::string_view ActionBar_Upgrade = "Root/ActionBar/Upgrade";

// Separate from Lobby_Skin although both deal with skins: a count below this node is not part of
// any lobby sum, so a skin that should light both places needs a leaf in each.
inline constexpr std::string_view SkinCell = "Root/SkinCell";
inline constexpr std::string_view SkinCell_Body = "Root/SkinCell/Body";
inline constexpr std::string_view SkinCell_Weapon = "Root/SkinCell/Weapon";

inline constexpr std::string_view Settings = "Root/Settings";
inline constexpr std::string_view Settings_Mailbox = "Root/Settings/Mailbox";
inline constexpr std::string_view Settings_Notice = "Root/Settings/Notice";

// Parent of all the Lobby_ nodes, directly or through deeper ones. The path decides where a count
// goes, not the C++ name, and the two differ in places.
inline constexpr std::string_view Lobby = "Root/Lobby";
inline constexpr std::string_view Lobby_RelicTab = "Root/Lobby/RelicTab";
// RelicTabNew is one segment, which makes this a sibling of RelicTab and not its child. Its count
// goes straight to Lobby, so a badge that wants both has to read both paths.
inline constexpr std::string_view Lobby_RelicTab_New = "Root/Lobby/RelicTabNew";
inline constexpr std::string_view Lobby_UpgradeTab = "Root/Lobby/UpgradeTab";
inline constexpr std::string_view Lobby_DailyQuest = "Root/Lobby/DailyQuest";
inline constexpr std::string_view Lobby_DailyQuest_Milestone = "Root/Lobby/DailyQuest/Milestone";
inline constexpr std::string_view Lobby_WaveMilestone = "Root/Lobby/WaveMilestone";
inline constexpr std::string_view Lobby_StageChange = "Root/Lobby/StageChange";
inline constexpr std::string_view Lobby_SkillTab = "Root/Lobby/SkillTab";
inline constexpr std::string_view Lobby_SkillTab_Enhance = "Root/Lobby/SkillTab/Enhance";
inline constexpr std::string_view Lobby_SkillTab_Research = "Root/Lobby/SkillTab/Research";
inline constexpr std::string_view Lobby_SkillTab_SkillBuild = "Root/Lobby/SkillTab/SkillBuild";
// Also a sibling of its tab: a new skill counts for Lobby, but not for Lobby_SkillTab.
inline constexpr std::string_view Lobby_SkillTab_New = "Root/Lobby/SkillTabNew";
inline constexpr std::string_view Lobby_UnitTab = "Root/Lobby/UnitTab";
// UnitTabEnhanceLeaf hangs one leaf per unit below this node, so its value is their sum and counts
// belong on those leaves, not here.
inline constexpr std::string_view Lobby_UnitTab_Enhance = "Root/Lobby/UnitTab/Enhance";
inline constexpr std::string_view Lobby_UnitTab_AncientWeapon = "Root/Lobby/UnitTab/AncientWeapon";
inline constexpr std::string_view Lobby_UnitTab_AncientWeapon_Entry = "Root/Lobby/UnitTab/AncientWeapon/Entry";
inline constexpr std::string_view Lobby_UnitTab_AncientWeapon_Equip = "Root/Lobby/UnitTab/AncientWeapon/Equip";
inline constexpr std::string_view Lobby_UnitTab_Trait = "Root/Lobby/UnitTab/Trait";
inline constexpr std::string_view Lobby_UnitTab_Trait_Unlock = "Root/Lobby/UnitTab/Trait/Unlock";
inline constexpr std::string_view Lobby_UnitTab_Trait_RerollNormal = "Root/Lobby/UnitTab/Trait/RerollNormal";
inline constexpr std::string_view Lobby_UnitTab_Trait_RerollPremium = "Root/Lobby/UnitTab/Trait/RerollPremium";
// Like RelicTabNew and SkillTabNew, a node beside its tab, so the UnitTab sum leaves it out.
inline constexpr std::string_view Lobby_UnitTab_New = "Root/Lobby/UnitTabNew";
inline constexpr std::string_view Lobby_Profile = "Root/Lobby/Profile";
inline constexpr std::string_view Lobby_Profile_Icon = "Root/Lobby/Profile/Icon";
inline constexpr std::string_view Lobby_Profile_Frame = "Root/Lobby/Profile/Frame";
inline constexpr std::string_view Lobby_Skin = "Root/Lobby/Skin";
// Unlike the New nodes of the tabs, this one is a real child, so new skins do count in Lobby_Skin.
inline constexpr std::string_view Lobby_Skin_New = "Root/Lobby/Skin/New";
// Splits into Body and Weapon, each with a leaf per skin. With two body leaves and one weapon leaf
// at 1, this node reads 3, and so does Lobby_Skin if nothing else below it is set.
inline constexpr std::string_view Lobby_Skin_Unlockable = "Root/Lobby/Skin/Unlockable";
inline constexpr std::string_view Lobby_Skin_Unlockable_Body = "Root/Lobby/Skin/Unlockable/Body";
inline constexpr std::string_view Lobby_Skin_Unlockable_Weapon = "Root/Lobby/Skin/Unlockable/Weapon";
inline constexpr std::string_view Lobby_Skin_RankUpable = "Root/Lobby/Skin/RankUpable";
inline constexpr std::string_view Lobby_Skin_RankUpable_Body = "Root/Lobby/Skin/RankUpable/Body";
inline constexpr std::string_view Lobby_Skin_RankUpable_Weapon = "Root/Lobby/Skin/RankUpable/Weapon";
inline constexpr std::string_view Lobby_SkillGacha = "Root/Lobby/SkillGacha";
inline constexpr std::string_view Lobby_SkillGacha_Single = "Root/Lobby/SkillGacha/Single";
inline constexpr std::string_view Lobby_SkillGacha_Ten = "Root/Lobby/SkillGacha/Ten";
inline constexpr std::string_view Lobby_ShopTab = "Root/Lobby/ShopTab";
inline constexpr std::string_view Lobby_ShopTab_RelicGacha = "Root/Lobby/ShopTab/RelicGacha";
inline constexpr std::string_view Lobby_ShopTab_DailyDiamond = "Root/Lobby/ShopTab/DailyDiamond";
inline constexpr std::string_view Lobby_Pass = "Root/Lobby/Pass";
inline constexpr std::string_view Lobby_BeginnerPackage = "Root/Lobby/BeginnerPackage";
inline constexpr std::string_view Lobby_FirstPurchase = "Root/Lobby/FirstPurchase";
inline constexpr std::string_view Lobby_LaunchingEvent = "Root/Lobby/LaunchingEvent";
inline constexpr std::string_view Lobby_Membership = "Root/Lobby/Membership";
inline constexpr std::string_view Lobby_Ranking = "Root/Lobby/Ranking";
inline constexpr std::string_view Lobby_LuckyMinion = "Root/Lobby/LuckyMinion";
inline constexpr std::string_view Lobby_LuckyMinion_Reward = "Root/Lobby/LuckyMinion/Reward";
inline constexpr std::string_view Lobby_LuckyMinion_Quest = "Root/Lobby/LuckyMinion/Quest";
inline constexpr std::string_view Lobby_LuckyMinion_Shop = "Root/Lobby/LuckyMinion/Shop";
inline constexpr std::string_view Lobby_LuckyMinion_SpinSingle = "Root/Lobby/LuckyMinion/SpinSingle";
inline constexpr std::string_view Lobby_LuckyMinion_SpinMulti = "Root/Lobby/LuckyMinion/SpinMulti";
// Only a prefix for LuckyMinionShopFree, not a node to register or subscribe to; the free packages
// are summed in Lobby_LuckyMinion_Shop.
inline constexpr std::string_view Lobby_LuckyMinion_Shop_FreePrefix = "Root/Lobby/LuckyMinion/Shop/Free_";
inline constexpr std::string_view Lobby_NewbieTraining = "Root/Lobby/NewbieTraining";
inline constexpr std::string_view Lobby_NewbieTraining_Pass = "Root/Lobby/NewbieTraining/Pass";
inline constexpr std::string_view Lobby_MainTab = "Root/Lobby/MainTab";
inline constexpr std::string_view Lobby_MainTab_SpecialShop = "Root/Lobby/MainTab/SpecialShop";
inline constexpr std::string_view Lobby_MainTab_SpecialShop_Package = "Root/Lobby/MainTab/SpecialShop/Package";
inline constexpr std::string_view Lobby_MainTab_SpecialShop_Weekly = "Root/Lobby/MainTab/SpecialShop/Weekly";
inline constexpr std::string_view Lobby_MainTab_SpecialShop_Monthly = "Root/Lobby/MainTab/SpecialShop/Monthly";
// Collects the Ark and the Horde: with Ark/Patrol at 1 and Horde/Reward at 2, and nothing muted or
// otherwise set, it reads 3.
inline constexpr std::string_view Lobby_Dungeon = "Root/Lobby/Dungeon";
// The name leaves out the Dungeon segment of the path. A path rebuilt from the name would be
// Root/Lobby/Ark, which is a different node.
inline constexpr std::string_view Lobby_Ark = "Root/Lobby/Dungeon/Ark";
inline constexpr std::string_view Lobby_Ark_AttackUpgrade = "Root/Lobby/Dungeon/Ark/AttackUpgrade";
inline constexpr std::string_view Lobby_Ark_NormalUpgrade = "Root/Lobby/Dungeon/Ark/NormalUpgrade";
inline constexpr std::string_view Lobby_Ark_SpecialUpgrade = "Root/Lobby/Dungeon/Ark/SpecialUpgrade";
inline constexpr std::string_view Lobby_Ark_UnitEdit = "Root/Lobby/Dungeon/Ark/UnitEdit";
inline constexpr std::string_view Lobby_Ark_SlotUnlock = "Root/Lobby/Dungeon/Ark/SlotUnlock";
inline constexpr std::string_view Lobby_Ark_Module = "Root/Lobby/Dungeon/Ark/Module";
inline constexpr std::string_view Lobby_Ark_SeasonReward = "Root/Lobby/Dungeon/Ark/SeasonReward";
inline constexpr std::string_view Lobby_Ark_Patrol = "Root/Lobby/Dungeon/Ark/Patrol";
inline constexpr std::string_view Lobby_Ark_Shop = "Root/Lobby/Dungeon/Ark/Shop";
inline constexpr std::string_view Lobby_Ark_Shop_Pass = "Root/Lobby/Dungeon/Ark/Shop/Pass";
inline constexpr std::string_view Lobby_Ark_Shop_Exchange = "Root/Lobby/Dungeon/Ark/Shop/Exchange";
inline constexpr std::string_view Lobby_Ark_Shop_ShopTab = "Root/Lobby/Dungeon/Ark/Shop/ShopTab";
// This and the next four paths sit below ShopTab, which their names omit. Their counts pass
// through Lobby_Ark_Shop_ShopTab before reaching Lobby_Ark_Shop, while Pass and Exchange feed the
// shop directly.
inline constexpr std::string_view Lobby_Ark_Shop_Package = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/Package";
inline constexpr std::string_view Lobby_Ark_Shop_NormalGold = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/NormalGold";
inline constexpr std::string_view Lobby_Ark_Shop_NormalKey = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/NormalKey";
inline constexpr std::string_view Lobby_Ark_Shop_SpecialGem = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/SpecialGem";
inline constexpr std::string_view Lobby_Ark_Shop_SpecialKey = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/SpecialKey";
// Below Dungeon like the Ark, and again without that segment in the name.
inline constexpr std::string_view Lobby_Horde = "Root/Lobby/Dungeon/Horde";
inline constexpr std::string_view Lobby_Horde_Reward = "Root/Lobby/Dungeon/Horde/Reward";
inline constexpr std::string_view Lobby_Horde_SeasonReward = "Root/Lobby/Dungeon/Horde/SeasonReward";
inline constexpr std::string_view Lobby_Horde_Pass = "Root/Lobby/Dungeon/Horde/Pass";

// What the Ark season mutes while the Ark cannot be entered; its season reward stays lit.
inline constexpr std::array<std::string_view, 8> ArkEntryGatedNodes = {
    Lobby_Ark_AttackUpgrade, Lobby_Ark_NormalUpgrade, Lobby_Ark_SpecialUpgrade, Lobby_Ark_UnitEdit,
    Lobby_Ark_SlotUnlock,    Lobby_Ark_Module,        Lobby_Ark_Shop,           Lobby_Ark_Patrol,
};

// Adds no separator, so the end of the prefix decides the shape: "Root/Lobby/Pass/" with 4 gives
// the child Root/Lobby/Pass/4, while ".../Stage" with 4 gives the single segment Stage4. Ids are
// written in plain decimal, so different ids under one prefix never share a leaf.
inline std::string Leaf(std::string_view prefix, std::int32_t id)
{
    return std::string(prefix) + std::to_string(id);
}

inline std::string Lobby_StageChange_Stage(std::int32_t stageId)
{
    // Stage 3 becomes Root/Lobby/StageChange/Stage3, a direct child of Lobby_StageChange. A slash
    // after "Stage" would insert an extra level.
    return Leaf("Root/Lobby/StageChange/Stage", stageId);
}
inline std::string SkinCellActionableBodyLeaf(std::int32_t skinId)
{
    // Not the same leaf as SkinUnlockableBodyLeaf or SkinRankUpableBodyLeaf for that skin; those
    // lie under Lobby.
    return Leaf("Root/SkinCell/Body/", skinId);
}
inline std::string SkinCellActionableWeaponLeaf(std::int32_t skinId)
{
    return Leaf("Root/SkinCell/Weapon/", skinId);
}
inline std::string LuckyMinionShopFree(std::int32_t packageId)
{
    // Package 7 gives Root/Lobby/LuckyMinion/Shop/Free_7.
    return Leaf(Lobby_LuckyMinion_Shop_FreePrefix, packageId);
}
// The monthly cycle (1) has a leaf of its own; every other cycle shares the weekly one.
inline std::string SpecialShopPeriodicLeaf(std::int32_t cycle)
{
    // No id is appended, so callers with the same cycle write to one shared count. Cycles 0 and 2
    // both give the Weekly path.
    return std::string(cycle == 1 ? Lobby_MainTab_SpecialShop_Monthly : Lobby_MainTab_SpecialShop_Weekly);
}
inline std::string SkillTabNewLeaf(std::int32_t skillConfigId)
{
    return Leaf("Root/Lobby/SkillTabNew/", skillConfigId);
}
inline std::string SkillResearchNodeLeaf(std::int32_t nodeId)
{
    // Repeats the Lobby_SkillTab_Research path as a literal, as most builders here do with their
    // parents; if one moves, the other has to move with it, or the leaves no longer feed that
    // node.
    return Leaf("Root/Lobby/SkillTab/Research/", nodeId);
}
inline std::string UnitTabEnhanceLeaf(std::int32_t unitConfigId)
{
    return Leaf("Root/Lobby/UnitTab/Enhance/", unitConfigId);
}
inline std::string UnitTabNewLeaf(std::int32_t unitConfigId)
{
    return Leaf("Root/Lobby/UnitTabNew/", unitConfigId);
}
inline std::string AncientWeaponEquipLeaf(std::int32_t weaponId)
{
    return Leaf("Root/Lobby/UnitTab/AncientWeapon/Equip/", weaponId);
}
inline std::string ProfileIconNewLeaf(std::int32_t iconId)
{
    // New is only in the function's name, not in the path: the leaf is a direct child of
    // Lobby_Profile_Icon.
    return Leaf("Root/Lobby/Profile/Icon/", iconId);
}
inline std::string ProfileFrameNewLeaf(std::int32_t frameId)
{
    return Leaf("Root/Lobby/Profile/Frame/", frameId);
}
inline std::string SkinNewLeaf(std::int32_t skinId)
{
    return Leaf("Root/Lobby/Skin/New/", skinId);
}
inline std::string SkinUnlockableBodyLeaf(std::int32_t skinId)
{
    return Leaf("Root/Lobby/Skin/Unlockable/Body/", skinId);
}
inline std::string SkinUnlockableWeaponLeaf(std::int32_t skinId)
{
    return Leaf("Root/Lobby/Skin/Unlockable/Weapon/", skinId);
}
inline std::string SkinRankUpableBodyLeaf(std::int32_t skinId)
{
    return Leaf("Root/Lobby/Skin/RankUpable/Body/", skinId);
}
inline std::string SkinRankUpableWeaponLeaf(std::int32_t skinId)
{
    return Leaf("Root/Lobby/Skin/RankUpable/Weapon/", skinId);
}
inline std::string RelicTabLeaf(std::int32_t relicId)
{
    return Leaf("Root/Lobby/RelicTab/", relicId);
}
inline std::string RelicTabNewLeaf(std::int32_t relicId)
{
    // Relic 5 has this leaf under RelicTabNew and another from RelicTabLeaf under RelicTab; they
    // are counted separately, so clearing one leaves the other lit.
    return Leaf("Root/Lobby/RelicTabNew/", relicId);
}
inline std::string PassNode(std::int32_t passId)
{
    // Pass 200 here is Root/Lobby/Pass/200, unrelated in the tree to Lobby_Ark_Shop_Pass, so a
    // count on one does not show on the other.
    return Leaf("Root/Lobby/Pass/", passId);
}
inline std::string NewbieTrainingDayLeaf(std::int32_t day)
{
    // Day 3 gives Root/Lobby/NewbieTraining/Day3, beside the Pass node, and both add to
    // Lobby_NewbieTraining.
    return Leaf("Root/Lobby/NewbieTraining/Day", day);
}
inline std::string LaunchingEventRewardLeaf(std::int32_t id)
{
    return Leaf("Root/Lobby/LaunchingEvent/", id);
}
inline std::string DailyQuestLeaf(std::int32_t questId)
{
    // Quest leaves share their parent with the Milestone node; a decimal id cannot collide with
    // that word.
    return Leaf("Root/Lobby/DailyQuest/", questId);
}
inline std::string BeginnerPackageLeaf(std::int32_t packageId)
{
    return Leaf("Root/Lobby/BeginnerPackage/", packageId);
}
inline std::string MembershipNode(std::int32_t membershipId)
{
    return Leaf("Root/Lobby/Membership/", membershipId);
}
inline std::string ArkUnitEditLeaf(std::int32_t unitId)
{
    // Unit 12 gives .../UnitEdit/Unit12. ArkEntryGatedNodes lists the parent UnitEdit, not these
    // leaves.
    return Leaf("Root/Lobby/Dungeon/Ark/UnitEdit/Unit", unitId);
}
inline std::string ArkModuleNewLeaf(std::int32_t moduleId)
{
    return Leaf("Root/Lobby/Dungeon/Ark/Module/", moduleId);
}

} // namespace RedDotPaths

} // namespace Quellmark::Contracts
