/*
 * Supplies fixed text keys as compile-time string views, with no lookup, allocation or start-up
 * work of its own. Because the constants are inline, a key is one object shared by the translation
 * units that include the header, and its literal lives as long as the program, so a view can be
 * copied or kept without owning anything. The compiler catches a misspelled constant name but not
 * a misspelled literal, so a key's string and its table row have to change together. Most
 * constants are used whole; HordeTierNameKey shows the other path, joining a stem from here with a
 * number to make a new std::string.
 */
#pragma once

#include "game/platform/localization/LocalizationScreenKeys.h"

#include <string_view>

namespace Quellmark {

// Every text key that the code names, by name, so that code never repeats a key's literal. The localization
// table covers each of them; two are prefixes completed where they are used. Keys that only templates or config
// rows name, and keys built from an id, stay with their data. Light on purpose: every floor of the game may
// include it, so it holds these constants and nothing else. The screen labels' keys are a part of their own,
// LocalizationScreenKeys.h, which this list includes.
namespace LocalizationKeys {

// Shared buttons
inline constexpr std::string_view CommonConfirm = "common.confirm";
// Several groups below carry buttons of their own, such as coupon.cancel, account.link_cancel,
// coupon.confirm and maintenance.confirm. They are different keys, so new wording for
// common.cancel or common.confirm does not reach them.
inline constexpr std::string_view CommonCancel = "common.cancel";
inline constexpr std::string_view CommonClose = "common.close";

// Short messages
inline constexpr std::string_view ToastGoldInsufficient = "toast.gold.insufficient";
// Nothing here ties a currency to its key. Code that starts from a currency value has to choose
// the constant itself, one case for each currency, and a new currency needs a new constant and a
// new case. ToastResourceInsufficient names no currency, but no rule in this list makes it the
// fallback.
inline constexpr std::string_view ToastGemInsufficient = "toast.gem.insufficient";
inline constexpr std::string_view ToastDiamondInsufficient = "toast.diamond.insufficient";
// An underscore joins words inside one segment and a dot separates segments. Split at the dots,
// this key has three parts: toast, relic_key and insufficient.
inline constexpr std::string_view ToastRelicKeyInsufficient = "toast.relic_key.insufficient";
inline constexpr std::string_view ToastGasInsufficient = "toast.gas.insufficient";
inline constexpr std::string_view ToastMineralInsufficient = "toast.mineral.insufficient";
inline constexpr std::string_view ToastResourceInsufficient = "toast.resource.insufficient";
// The ad refresh and the gold refresh run out under separate keys, so the caller has to know which
// of the two was tried before it can pick the message.
inline constexpr std::string_view ToastAdRefreshExhausted = "toast.ad_refresh.exhausted";
inline constexpr std::string_view ToastGoldRefreshExhausted = "toast.gold_refresh.exhausted";
// The subject here is free_gacha, while ToastGachaFreeCraftApplied starts with toast.gacha. The
// two messages share no stem beyond toast, so a search for toast.gacha finds the second and misses
// this one.
inline constexpr std::string_view ToastFreeGachaUsed = "toast.free_gacha.used";
inline constexpr std::string_view ToastShopAlreadyPurchased = "toast.shop.already_purchased";
inline constexpr std::string_view ToastShopFreeItemClaimed = "toast.shop.free_item_claimed";
inline constexpr std::string_view ToastShopPriceTypeUnsupported = "toast.shop.price_type_unsupported";
inline constexpr std::string_view ToastShopRewardKindUnsupported = "toast.shop.reward_kind_unsupported";
// Three shop keys report an unfinished ad, for the free item, the refresh and the free gacha. The
// key names the action and not merely the ad, so the code that reacts to the ad's end still needs
// to know what the ad was shown for.
inline constexpr std::string_view ToastShopAdUnfinishedFreeItem = "toast.shop.ad_unfinished_free_item";
// This differs from ToastStaminaDiamondLimit in the middle segment alone: shop against stamina.
// Picking the wrong one still gives a key of this list, so the slip shows up as a wrong text and
// not as an absent one.
inline constexpr std::string_view ToastShopDiamondLimit = "toast.shop.diamond_limit";
inline constexpr std::string_view ToastShopAdUnfinishedRefresh = "toast.shop.ad_unfinished_refresh";
inline constexpr std::string_view ToastShopAdUnfinishedFreeGacha = "toast.shop.ad_unfinished_free_gacha";
inline constexpr std::string_view ToastShopPurchaseFailed = "toast.shop.purchase_failed";
inline constexpr std::string_view ToastShopStoreNotReady = "toast.shop.store_not_ready";
// The key writes eventshop as one word, as the eventshop. group further down does, while
// RouteEventShop uses event_shop. A search for one spelling misses the other.
inline constexpr std::string_view ToastEventShopLimitReached = "toast.eventshop.limit_reached";
inline constexpr std::string_view ToastStaminaAdLimit = "toast.stamina.ad_limit";
inline constexpr std::string_view ToastStaminaDiamondLimit = "toast.stamina.diamond_limit";
inline constexpr std::string_view ToastUpgradeMaxLevel = "toast.upgrade.max_level";
// To gather the relic messages by prefix, keep the closing dot. The prefix "toast.relic." matches
// this key, max_level and not_owned, while "toast.relic" without the dot also matches
// toast.relic_key.insufficient.
inline constexpr std::string_view ToastRelicCopiesInsufficient = "toast.relic.copies_insufficient";
inline constexpr std::string_view ToastRelicMaxLevel = "toast.relic.max_level";
inline constexpr std::string_view ToastRelicNotOwned = "toast.relic.not_owned";
inline constexpr std::string_view ToastSkillInventoryFull = "toast.skill.inventory_full";
inline constexpr std::string_view ToastSkillNoneUnlocked = "toast.skill.none_unlocked";
inline constexpr std::string_view ToastSkillMergeInsufficient = "toast.skill.merge_insufficient";
// Skills end at max_grade, while relics and upgrades end at max_level. The ending follows the
// wording of the group, so it cannot be carried over from one group to another.
inline constexpr std::string_view ToastSkillMaxGrade = "toast.skill.max_grade";
inline constexpr std::string_view ToastSkillLocked = "toast.skill.locked";
// Merging and materials run short under separate keys, merge_insufficient and
// material_insufficient. They start with the same letter and end with the same word, so read the
// middle before copying one for the other.
inline constexpr std::string_view ToastSkillMaterialInsufficient = "toast.skill.material_insufficient";
inline constexpr std::string_view ToastGachaFreeCraftApplied = "toast.gacha.free_craft_applied";
inline constexpr std::string_view ToastBountyCooldown = "toast.bounty.cooldown";
inline constexpr std::string_view ToastBountyLocked = "toast.bounty.locked";
inline constexpr std::string_view ToastTitleInitFailed = "toast.title.init_failed";
// The constant is spelled GameOver but the key has gameover without an underscore. A rule that
// turns capitals into underscores would produce toast.game_over.ad_success, which is a different
// string.
inline constexpr std::string_view ToastGameOverAdSuccess = "toast.gameover.ad_success";
inline constexpr std::string_view ToastGameOverAdFail = "toast.gameover.ad_fail";
inline constexpr std::string_view ToastMilestonePreviousNotClaimed = "toast.milestone.previous_not_claimed";
inline constexpr std::string_view ToastMilestoneNotImplemented = "toast.milestone.not_implemented";
// This names an unmet stage, ToastMilestonePreviousNotClaimed an earlier reward still waiting.
// Both can be true of one milestone, and since a key carries one reason, the order in which the
// caller tests them decides what the player reads.
inline constexpr std::string_view ToastMilestoneStageNotCleared = "toast.milestone.stage_not_cleared";
inline constexpr std::string_view ToastRewardLocked = "toast.reward.locked";
inline constexpr std::string_view ToastRewardAlreadyClaimed = "toast.reward.already_claimed";
inline constexpr std::string_view ToastAdSpeedBoostActivated = "toast.ad_speed_boost.activated";
inline constexpr std::string_view ToastAdSpeedBoostDailyLimit = "toast.ad_speed_boost.daily_limit";
inline constexpr std::string_view ToastAdSpeedBoostAdUnfinished = "toast.ad_speed_boost.ad_unfinished";
inline constexpr std::string_view ToastNicknameEmpty = "toast.nickname.empty";
inline constexpr std::string_view ToastNicknameInvalid = "toast.nickname.invalid";
// Among the seven toast.nickname keys this one reports that the change went through.
// ToastNicknameChangeFailed begins with the same letters, in the constant and in the key, so a
// completion list shows them next to each other.
inline constexpr std::string_view ToastNicknameChanged = "toast.nickname.changed";
inline constexpr std::string_view ToastNicknameDuplicated = "toast.nickname.duplicated";
inline constexpr std::string_view ToastNicknameSlang = "toast.nickname.slang";
// Same and Duplicated are different refusals with a key each. A player's present name is also a
// name in use, so a check for the same name has to come first if its own message is to be reached.
inline constexpr std::string_view ToastNicknameSame = "toast.nickname.same";
inline constexpr std::string_view ToastNicknameChangeFailed = "toast.nickname.change_failed";
inline constexpr std::string_view ToastUnitAlreadyUnlocked = "toast.unit.already_unlocked";
inline constexpr std::string_view ToastUnitNotUnlocked = "toast.unit.not_unlocked";
inline constexpr std::string_view ToastUnitSummonConditionNotMet = "toast.unit.summon_condition_not_met";
// The constant ends in LimitReached and the key in summon_type_limit. Copy the literal when
// editing the table, because the key cannot be worked out from the constant's name.
inline constexpr std::string_view ToastUnitSummonTypeLimitReached = "toast.unit.summon_type_limit";
inline constexpr std::string_view ToastReinforcementStoneInsufficient = "toast.reinforcement_stone.insufficient";
// The view holds the key and not the pattern text. Nothing in this list records how many values a
// Format text takes or in what order, so a change to the table's text has to be checked against
// the code that fills it in.
inline constexpr std::string_view ToastSlotUnlockLevelFormat = "toast.slot.unlock_level_format";
inline constexpr std::string_view ToastMembershipNotFound = "toast.membership.not_found";
inline constexpr std::string_view ToastGamerIdCopied = "toast.gamer_id.copied";
inline constexpr std::string_view ToastProfileNotOwned = "toast.profile.not_owned";
inline constexpr std::string_view ToastProfileEquipped = "toast.profile.equipped";
inline constexpr std::string_view ToastSkinNotOwned = "toast.skin.not_owned";
inline constexpr std::string_view ToastSkinMaxRank = "toast.skin.max_rank";
inline constexpr std::string_view ToastSkinRankUpGoldInsufficient = "toast.skin.rankup_gold_insufficient";
inline constexpr std::string_view ToastSkinShardInsufficient = "toast.skin.shard_insufficient";
// The neighbouring keys name what is short, gold or shard, while this one names neither. It is
// therefore the least exact of the three, and swapping it for a neighbour changes what the message
// claims.
inline constexpr std::string_view ToastSkinRankUpInsufficient = "toast.skin.rankup_insufficient";
inline constexpr std::string_view ToastSkinShardConverted = "toast.skin.shard_converted";
inline constexpr std::string_view ToastSkinUnlocked = "toast.skin.unlocked";
// The spelling changes within the skin group: ranked_up has an underscore here, but rankup is one
// word in rankup_gold_insufficient and rankup_insufficient.
inline constexpr std::string_view ToastSkinRankedUp = "toast.skin.ranked_up";
inline constexpr std::string_view ToastSkinDetailNotFound = "toast.skin.detail_not_found";
inline constexpr std::string_view ToastStageAlreadySelected = "toast.stage.already_selected";
inline constexpr std::string_view ToastStageLocked = "toast.stage.locked";
// Three coming_soon keys exist in this list, under toast.stage, toast.ark and settings. They are
// independent, so a change of wording meant for the whole game has to be made in three rows.
inline constexpr std::string_view ToastStageComingSoon = "toast.stage.coming_soon";
inline constexpr std::string_view ToastAncientWeaponLocked = "toast.ancientweapon.locked";
inline constexpr std::string_view ToastAncientWeaponNoSlot = "toast.ancientweapon.noslot";
// The ancient weapon messages run their words together: noslot, maxlevel and upgradeafterown.
// Adding .max_level to the group, as the relic and upgrade keys do, would give
// toast.ancientweapon.max_level, which is not this key.
inline constexpr std::string_view ToastAncientWeaponMaxLevel = "toast.ancientweapon.maxlevel";
inline constexpr std::string_view ToastAncientWeaponUpgradeAfterOwn = "toast.ancientweapon.upgradeafterown";
// Written resonancestone, while the other stone is reinforcement_stone with an underscore. Code
// that builds either key from a resource name would need to treat the two differently, and using
// the constants avoids that.
inline constexpr std::string_view ToastResonanceStoneInsufficient = "toast.resonancestone.insufficient";
inline constexpr std::string_view ToastPassNoClaimableReward = "toast.pass.no_claimable_reward";
inline constexpr std::string_view ToastNewbieTrainingNotClaimable = "toast.newbie_training.not_claimable";
// NewbieTrainingDayLocked further down holds the same key without toast. in front. The two are
// separate rows, so the short message and the other label may be worded differently, and editing
// one leaves the other as it was.
inline constexpr std::string_view ToastNewbieTrainingDayLocked = "toast.newbie_training.day_locked";
inline constexpr std::string_view ToastNewbieTrainingNotCompleted = "toast.newbie_training.not_completed";
// Already claimed and not claimable are kept apart. A reward that was taken is also one that can
// no longer be claimed, so the narrower case has to be tested before the wider one for this text
// to appear.
inline constexpr std::string_view ToastNewbieTrainingAlreadyClaimed = "toast.newbie_training.already_claimed";
inline constexpr std::string_view ToastResearchPrerequisite = "toast.research.prerequisite";
inline constexpr std::string_view ToastResearchPoints = "toast.research.points";
inline constexpr std::string_view ToastResearchResetInsufficient = "toast.research.reset_insufficient";
inline constexpr std::string_view ToastResearchResetSuccess = "toast.research.reset_success";
inline constexpr std::string_view ToastResearchResetNone = "toast.research.reset_none";
inline constexpr std::string_view ToastResearchSuccess = "toast.research.success";
// This stands outside the reset_ stem. Searching for toast.research.reset_ finds
// reset_insufficient, reset_success and reset_none, three keys, and misses forced_reset.
inline constexpr std::string_view ToastResearchForcedReset = "toast.research.forced_reset";
// The ark segment separates this from toast.gold.insufficient. Both strings are in the list, so
// leaving out the segment does not produce an unknown key; it silently selects the other message.
// The gem pair works the same way.
inline constexpr std::string_view ToastArkGoldInsufficient = "toast.ark.gold.insufficient";
inline constexpr std::string_view ToastArkGemInsufficient = "toast.ark.gem.insufficient";
// The segment is gacha_key, so this key does not fall under the stem toast.ark.gacha. with its
// dot, where no_candidate, select_failed and the two refresh failures are.
inline constexpr std::string_view ToastArkGachaKeyInsufficient = "toast.ark.gacha_key.insufficient";
inline constexpr std::string_view ToastArkGachaNoCandidate = "toast.ark.gacha.no_candidate";
inline constexpr std::string_view ToastArkRankLocked = "toast.ark.rank.locked";
inline constexpr std::string_view ToastArkCardInvalidSlot = "toast.ark.card.invalid_slot";
inline constexpr std::string_view ToastArkCardInsufficient = "toast.ark.card.insufficient";
inline constexpr std::string_view ToastArkCardMaxPlaced = "toast.ark.card.max_placed";
inline constexpr std::string_view ToastArkSlotNoMore = "toast.ark.slot.no_more";
inline constexpr std::string_view ToastArkSlotLocked = "toast.ark.slot.locked";
// A rank at its top has rank.max, while an upgrade at its top has upgrade.max_level. The endings
// differ, so one cannot be made from the other by replacing the middle word.
inline constexpr std::string_view ToastArkRankMax = "toast.ark.rank.max";
inline constexpr std::string_view ToastArkStageNoData = "toast.ark.stage.no_data";
inline constexpr std::string_view ToastArkStageStartFailed = "toast.ark.stage.start_failed";
inline constexpr std::string_view ToastArkDeckEmpty = "toast.ark.deck.empty";
// An empty deck is also an incomplete one. Code that wants ToastArkDeckEmpty to be seen has to
// test for zero cards before it tests for too few, or this key answers both cases.
inline constexpr std::string_view ToastArkDeckIncomplete = "toast.ark.deck.incomplete";
inline constexpr std::string_view ToastArkSlotUnlockSuccess = "toast.ark.slot.unlock_success";
inline constexpr std::string_view ToastArkRankUnlockSuccess = "toast.ark.rank.unlock_success";
inline constexpr std::string_view ToastArkUpgradeSuccess = "toast.ark.upgrade.success";
inline constexpr std::string_view ToastArkUpgradeMaxLevel = "toast.ark.upgrade.max_level";
inline constexpr std::string_view ToastArkUpgradeFailed = "toast.ark.upgrade.failed";
// The toast.ark.card. keys stand in two runs: CardInvalidSlot to CardMaxPlaced above, and from
// here to CardAcquired. Position has no effect, since code refers to constants by name, but look
// through both runs before adding a card message.
inline constexpr std::string_view ToastArkCardNoEmptySlot = "toast.ark.card.no_empty_slot";
inline constexpr std::string_view ToastArkCardPlaceFailed = "toast.ark.card.place_failed";
inline constexpr std::string_view ToastArkCardRemoveFailed = "toast.ark.card.remove_failed";
// The failures around a card are split by cause: a required parent, no empty slot, or a placing
// that failed. The last gives no cause, so it tells the player less than the other two.
inline constexpr std::string_view ToastArkCardParentRequired = "toast.ark.card.parent_required";
inline constexpr std::string_view ToastArkCardAcquired = "toast.ark.card.acquired";
inline constexpr std::string_view ToastArkModuleAcquired = "toast.ark.module.acquired";
inline constexpr std::string_view ToastArkGachaSelectFailed = "toast.ark.gacha.select_failed";
inline constexpr std::string_view ToastArkGachaRefreshUnavailable = "toast.ark.gacha.refresh_unavailable";
// A refresh that is unavailable and a refresh whose ad failed are two messages. The first needs no
// ad to have been started, the second speaks of the ad itself.
inline constexpr std::string_view ToastArkGachaRefreshAdFailed = "toast.ark.gacha.refresh_ad_failed";
inline constexpr std::string_view ToastArkUnitAlreadyEquipped = "toast.ark.unit.already_equipped";
inline constexpr std::string_view ToastArkUnitSelectFirst = "toast.ark.unit.select_first";
inline constexpr std::string_view ToastArkUnitBanned = "toast.ark.unit.banned";
// bunker_slot_fixed is a single segment directly after toast.ark. It does not start with
// toast.ark.slot., so a filter on that stem returns no_more, locked and unlock_success but not
// this key.
inline constexpr std::string_view ToastArkBunkerSlotFixed = "toast.ark.bunker_slot_fixed";
// Bans are worded per subject: unit.banned, module.banned here, and package.banned_module for a
// module met in a package. The last has its words in the opposite order, so a search for
// module.banned does not find it.
inline constexpr std::string_view ToastArkModuleBanned = "toast.ark.module.banned";
inline constexpr std::string_view ToastArkComingSoon = "toast.ark.coming_soon";
inline constexpr std::string_view ToastArkLocked = "toast.ark.locked";
inline constexpr std::string_view ToastArkEnterFailed = "toast.ark.enter_failed";
inline constexpr std::string_view ToastArkSeasonEnded = "toast.ark.season.ended";
inline constexpr std::string_view ToastArkSeasonClaimFailed = "toast.ark.season.claim_failed";
inline constexpr std::string_view ToastArkMaintenance = "toast.ark.maintenance";
inline constexpr std::string_view ToastArkShopStockEmpty = "toast.ark.shop.stock_empty";
// stock_empty and sold_out are two rows for the ark shop, and the strings alone do not say where
// the line between them runs. Check the callers before merging them.
inline constexpr std::string_view ToastArkShopSoldOut = "toast.ark.shop.sold_out";
inline constexpr std::string_view ToastArkCoreInsufficient = "toast.ark.core.insufficient";
inline constexpr std::string_view ToastArkPackageNotVisible = "toast.ark.package.not_visible";
inline constexpr std::string_view ToastArkPackageAlreadyPurchased = "toast.ark.package.already_purchased";
inline constexpr std::string_view ToastArkPackageExpired = "toast.ark.package.expired";
// From here to ToastArkPackageMaxSelection the keys tell apart the ways a choice of modules can be
// refused. One choice may break two rules, for example by holding a banned module twice. A toast
// takes one key, so the order of the caller's checks settles whether the duplicate or the ban is
// reported.
inline constexpr std::string_view ToastArkPackageInvalidSelection = "toast.ark.package.invalid_selection";
inline constexpr std::string_view ToastArkPackageDuplicateSelection = "toast.ark.package.duplicate_selection";
inline constexpr std::string_view ToastArkPackageBannedModule = "toast.ark.package.banned_module";
inline constexpr std::string_view ToastArkPackageAlreadyOwnedModule = "toast.ark.package.already_owned_module";
inline constexpr std::string_view ToastArkPackagePassRewardModule = "toast.ark.package.pass_reward_module";
// This speaks of having nothing to choose from, not of a bad choice. The keys for banned, owned
// and pass reward modules each concern a module, while this one concerns the list as a whole.
inline constexpr std::string_view ToastArkPackageNoSelectableModule = "toast.ark.package.no_selectable_module";
inline constexpr std::string_view ToastArkPackageMaxSelection = "toast.ark.package.max_selection";
inline constexpr std::string_view ToastArkPackageStageDataMissing = "toast.ark.package.stage_data_missing";
inline constexpr std::string_view ToastArkPackagePurchaseComplete = "toast.ark.package.purchase_complete";
// The grant has a failure key of its own, next to purchase_complete. The list thus lets code
// report that handing over the goods failed without saying that the purchase did.
inline constexpr std::string_view ToastArkPackageGrantFailed = "toast.ark.package.grant_failed";
inline constexpr std::string_view ToastRandomBoxOpenFailed = "toast.random_box.open_failed";
// The same event has a second key, combatlog.stagebox.acquired, for the battle log. The two differ
// in the first segment, and rewording one leaves the other unchanged.
inline constexpr std::string_view ToastStageBoxAcquired = "toast.stagebox.acquired";
inline constexpr std::string_view ToastTraitRerollInsufficient = "toast.trait.reroll_insufficient";
// The premium reroll has a key of its own, with premium inside the last segment. Testing for the
// start toast.trait.reroll_ matches this key, reroll_insufficient and reroll_all_locked alike.
inline constexpr std::string_view ToastTraitRerollPremiumInsufficient = "toast.trait.reroll_premium_insufficient";
inline constexpr std::string_view ToastTraitLockLimitFormat = "toast.trait.lock_limit_format";
inline constexpr std::string_view ToastTraitRerollAllLocked = "toast.trait.reroll_all_locked";
inline constexpr std::string_view ToastTraitSlotLockedFormat = "toast.trait.slot_locked_format";
// Of the trait messages about locks, lock_limit_format and slot_locked_format end in format, while
// system_locked and reroll_all_locked do not. Keep that ending in line with the text: it is the
// one hint here that a text has values to fill in.
inline constexpr std::string_view ToastTraitSystemLocked = "toast.trait.system_locked";

// Device notifications
inline constexpr std::string_view PushChannelName = "push.channel.name";
inline constexpr std::string_view PushChannelDescription = "push.channel.description";
// A notification here is a pair of keys that differ in the last segment, title and body, so it
// takes two lookups. Adding one means adding both constants and both rows.
inline constexpr std::string_view PushStaminaFullTitle = "push.stamina_full.title";
inline constexpr std::string_view PushStaminaFullBody = "push.stamina_full.body";
inline constexpr std::string_view PushReturnReminderTitle = "push.return_reminder.title";
inline constexpr std::string_view PushReturnReminderBody = "push.return_reminder.body";
// luckyminion_ticket_expire is one segment under push. It is not part of the luckyminion. group,
// so renaming or removing that group by its stem does not touch this pair.
inline constexpr std::string_view PushLuckyMinionTicketExpireTitle = "push.luckyminion_ticket_expire.title";
inline constexpr std::string_view PushLuckyMinionTicketExpireBody = "push.luckyminion_ticket_expire.body";

// Combat texts over enemies and the bunker
inline constexpr std::string_view FloatingTextBurnImmune = "floating_text.burn_immune";
// Six effects have a key of the shape effect_immune: burn, slow, freeze, stun, electrocute and
// mind_control. There is no stem constant for them, so an effect added to the game needs its own
// constant here and its own case where the text is chosen.
inline constexpr std::string_view FloatingTextSlowImmune = "floating_text.slow_immune";
inline constexpr std::string_view FloatingTextFreezeImmune = "floating_text.freeze_immune";
inline constexpr std::string_view FloatingTextStunImmune = "floating_text.stun_immune";
inline constexpr std::string_view FloatingTextElectrocuteImmune = "floating_text.electrocute_immune";
inline constexpr std::string_view FloatingTextMindControlImmune = "floating_text.mind_control_immune";
inline constexpr std::string_view FloatingTextBunkerShieldBlock = "floating_text.bunker_shield_block";
inline constexpr std::string_view FloatingTextMiss = "floating_text.miss";
// Miss and evade are separate texts. Code that treats both as no damage still has to remember
// which one happened in order to show the right word.
inline constexpr std::string_view FloatingTextEvade = "floating_text.evade";
inline constexpr std::string_view FloatingTextBreak = "floating_text.break";

// Skill grades
inline constexpr std::string_view SkillGradeCommon = "skill.grade.common";
// The order of these lines is not a ranking that code can use. The keys are plain strings, and
// sorted as text they run advanced, common, epic, legendary, mythic, rare, so compare grades by
// their own values and never by key.
inline constexpr std::string_view SkillGradeAdvanced = "skill.grade.advanced";
inline constexpr std::string_view SkillGradeRare = "skill.grade.rare";
inline constexpr std::string_view SkillGradeEpic = "skill.grade.epic";
inline constexpr std::string_view SkillGradeLegendary = "skill.grade.legendary";
inline constexpr std::string_view SkillGradeMythic = "skill.grade.mythic";
// This shares the stem skill.grade. with the six grades but is not a grade itself. Code that walks
// the table by that stem has to leave it out, or it will count seven.
inline constexpr std::string_view SkillGradeSuccessFormat = "skill.grade.success_format";

// Tutorial
inline constexpr std::string_view TutorialSampleStart = "tutorial.sample.start";

// Generated nicknames
inline constexpr std::string_view NicknameFormat = "nickname.format";
// The numbering starts at 1. With a zero-based index i the number is i + 1, so index 0 belongs to
// nickname.adjective.1 and index 9 to nickname.adjective.10; an index used as it is would ask for
// number 0, which this list does not have.
inline constexpr std::string_view NicknameAdjective1 = "nickname.adjective.1";
inline constexpr std::string_view NicknameAdjective2 = "nickname.adjective.2";
inline constexpr std::string_view NicknameAdjective3 = "nickname.adjective.3";
inline constexpr std::string_view NicknameAdjective4 = "nickname.adjective.4";
inline constexpr std::string_view NicknameAdjective5 = "nickname.adjective.5";
inline constexpr std::string_view NicknameAdjective6 = "nickname.adjective.6";
inline constexpr std::string_view NicknameAdjective7 = "nickname.adjective.7";
inline constexpr std::string_view NicknameAdjective8 = "nickname.adjective.8";
inline constexpr std::string_view NicknameAdjective9 = "nickname.adjective.9";
// The numbers are not padded with zeros. Sorted as text, nickname.adjective.10 comes straight
// after nickname.adjective.1 and before nickname.adjective.2, so a sorted table does not show the
// words in numeric order.
inline constexpr std::string_view NicknameAdjective10 = "nickname.adjective.10";
inline constexpr std::string_view NicknameNoun1 = "nickname.noun.1";
inline constexpr std::string_view NicknameNoun2 = "nickname.noun.2";
inline constexpr std::string_view NicknameNoun3 = "nickname.noun.3";
inline constexpr std::string_view NicknameNoun4 = "nickname.noun.4";
inline constexpr std::string_view NicknameNoun5 = "nickname.noun.5";
inline constexpr std::string_view NicknameNoun6 = "nickname.noun.6";
inline constexpr std::string_view NicknameNoun7 = "nickname.noun.7";
inline constexpr std::string_view NicknameNoun8 = "nickname.noun.8";
inline constexpr std::string_view NicknameNoun9 = "nickname.noun.9";
// Ten adjectives and ten nouns allow 10 x 10 = 100 pairs. One more noun would make it 110,
// provided the code that draws the number has its upper bound raised as well, because the list
// carries no count.
inline constexpr std::string_view NicknameNoun10 = "nickname.noun.10";

// Dungeon entrance
inline constexpr std::string_view DungeonArkUnlockFormat = "dungeon.ark.unlock_format";
// toast is the third segment here, not the first. Short messages also hide inside other groups, as
// in luckyminion.toast., horde.toast. and firstpurchase.toast., so a filter on keys starting with
// toast. does not return them all.
inline constexpr std::string_view DungeonArkToastLockedFormat = "dungeon.ark.toast.locked_format";

// Battle log lines
inline constexpr std::string_view CombatLogRelicKillBonusMineral = "combatlog.relic.kill_bonus_mineral";
inline constexpr std::string_view CombatLogRelicManaRecovery = "combatlog.relic.mana_recovery";
inline constexpr std::string_view CombatLogRelicRunStartGasBonus = "combatlog.relic.run_start_gas_bonus";
inline constexpr std::string_view CombatLogRelicAutoUpgrade = "combatlog.relic.auto_upgrade";
inline constexpr std::string_view CombatLogRelicFreeCraft = "combatlog.relic.free_craft";
inline constexpr std::string_view CombatLogRelicHalfCostSale = "combatlog.relic.half_cost_sale";
// Two relic lines end in gas_bonus, this one for low HP and the other for the start of a run. The
// words before gas_bonus are what tells them apart.
inline constexpr std::string_view CombatLogRelicLowHpGasBonus = "combatlog.relic.low_hp_gas_bonus";
// The key contains no id, so a single text serves whichever sub-skill it is used for. The names
// come from elsewhere: UnitSubSkillLocalization builds its keys from the sub-skill's id.
inline constexpr std::string_view CombatLogUnitSubSkillProc = "combatlog.unit.sub_skill_proc";
inline constexpr std::string_view CombatLogStageBoxAcquired = "combatlog.stagebox.acquired";

// Keys of one part
inline constexpr std::string_view SkinSelectBoxBunkerName = "skin_select_box_bunker_name";
// This pair uses underscores throughout and has no dots, so splitting at dots returns the whole
// key as one segment. Do not restyle the literal to match its neighbours unless the table row is
// renamed in the same change.
inline constexpr std::string_view SkinSelectBoxWeaponName = "skin_select_box_weapon_name";

// Settings screen
inline constexpr std::string_view SettingsLanguage = "settings.language";
// settings.language is a key in its own right and also the stem of the keys that follow. A table
// nested at the dots would need one name to hold both a text and children, so these keys suit a
// flat list.
inline constexpr std::string_view SettingsLanguageKo = "settings.language.ko";
inline constexpr std::string_view SettingsLanguageEn = "settings.language.en";
inline constexpr std::string_view SettingsLanguageJa = "settings.language.ja";
// The usual language tag is zh-TW, but the key ends in zh_tw. Code that derives the ending from a
// tag has to lower the case and change the hyphen: zh-TW becomes zh_tw, while ko and de stay as
// they are.
inline constexpr std::string_view SettingsLanguageZhTW = "settings.language.zh_tw";
inline constexpr std::string_view SettingsLanguageDe = "settings.language.de";
// select follows the same stem as the language codes but is not one. Anything that lists languages
// by cutting off settings.language. has to skip it.
inline constexpr std::string_view SettingsLanguageSelect = "settings.language.select";
inline constexpr std::string_view SettingsTabSettings = "settings.tab.settings";
inline constexpr std::string_view SettingsTabMail = "settings.tab.mail";
inline constexpr std::string_view SettingsTabNotice = "settings.tab.notice";
inline constexpr std::string_view SettingsBgm = "settings.bgm";
inline constexpr std::string_view SettingsSfx = "settings.sfx";
inline constexpr std::string_view SettingsVibration = "settings.vibration";
inline constexpr std::string_view SettingsNotification = "settings.notification";
inline constexpr std::string_view SettingsAccountLink = "settings.account_link";
inline constexpr std::string_view SettingsCoupon = "settings.coupon";
inline constexpr std::string_view SettingsInquiry = "settings.inquiry";
inline constexpr std::string_view SettingsInquirySubject = "settings.inquiry.subject";
// The inquiry's subject and body hang below settings.inquiry, itself a key. They are two texts, so
// a translated inquiry needs both rows as well as the label.
inline constexpr std::string_view SettingsInquiryBody = "settings.inquiry.body";
inline constexpr std::string_view SettingsTerms = "settings.terms";
inline constexpr std::string_view SettingsPrivacy = "settings.privacy";
inline constexpr std::string_view SettingsVersion = "settings.version";
inline constexpr std::string_view SettingsComingSoon = "settings.coming_soon";
inline constexpr std::string_view SettingsSectionConvenience = "settings.section.convenience";
inline constexpr std::string_view SettingsSectionCustomerSupport = "settings.section.customer_support";
inline constexpr std::string_view SettingsBackgroundDismiss = "settings.background_dismiss";

// Language names
inline constexpr std::string_view LanguageNameKo = "language.name.ko";
// Each of the five languages has two keys, one under settings.language. and one under
// language.name. Adding a sixth, say fr, means both settings.language.fr and language.name.fr,
// each with its constant.
inline constexpr std::string_view LanguageNameEn = "language.name.en";
inline constexpr std::string_view LanguageNameJa = "language.name.ja";
inline constexpr std::string_view LanguageNameZhTW = "language.name.zh_tw";
inline constexpr std::string_view LanguageNameDe = "language.name.de";

// Popups
inline constexpr std::string_view LanguageSuggestTitle = "popup.language_suggest.title";
// The constant leaves out the popup. that starts the key, so look for popup.language_suggest in
// the table and for LanguageSuggest in the code.
inline constexpr std::string_view LanguageSuggestMessage = "popup.language_suggest.message";

// Stages
inline constexpr std::string_view StageNameFormat = "stage.name.format";

// Memberships
inline constexpr std::string_view MembershipVipName = "membership.vip.name";
// The text vvip contains vip, so a substring search for vip finds both memberships. Compare the
// whole segment between the dots to tell membership.vip.name from membership.vvip.name.
inline constexpr std::string_view MembershipVvipName = "membership.vvip.name";
inline constexpr std::string_view MembershipBuyButton = "membership.button.buy";
inline constexpr std::string_view MembershipClaimDaily = "membership.button.claim_daily";
inline constexpr std::string_view MembershipRemainDays = "membership.label.remain_days";
// The constant says PermanentActive but the key is membership.label.permanent. It is not the same
// as membership.label.lifetime below, although the two words mean nearly the same.
inline constexpr std::string_view MembershipPermanentActive = "membership.label.permanent";
inline constexpr std::string_view MembershipDiscount = "membership.label.discount";
inline constexpr std::string_view MembershipLabelAdRemove = "membership.label.ad_remove";
// The closing 2 makes this a second key beside membership.label.daily_reward. It is part of the
// string and gives code no amount or count.
inline constexpr std::string_view MembershipLabelDailyReward2 = "membership.label.daily_reward2";
inline constexpr std::string_view MembershipLabelEffectActive = "membership.label.effect_active";
inline constexpr std::string_view MembershipLabelInstantReward = "membership.label.instant_reward";
inline constexpr std::string_view MembershipLabelTotal = "membership.label.total";
inline constexpr std::string_view MembershipLabelSpeedPlay = "membership.label.speed_play";
inline constexpr std::string_view MembershipTagComfort = "membership.tag.comfort";
inline constexpr std::string_view MembershipTagSpeed = "membership.tag.speed";
inline constexpr std::string_view MembershipNoticeBuyAll = "membership.notice.buy_all";
inline constexpr std::string_view MembershipNoticePremium = "membership.notice.premium";
inline constexpr std::string_view MembershipNoticeOfflineDays = "membership.notice.offline_days";
inline constexpr std::string_view MembershipLabelDailyReward = "membership.label.daily_reward";
// The 30 is only part of the string. If the length of a membership changes in the data, neither
// this key nor its text follows, and the row has to be reworded by hand.
inline constexpr std::string_view MembershipLabelDuration30day = "membership.label.duration_30day";
inline constexpr std::string_view MembershipLabelEffectsStack = "membership.label.effects_stack";
inline constexpr std::string_view MembershipLabelGoldNickname = "membership.label.gold_nickname";
inline constexpr std::string_view MembershipLabelGoldPackage = "membership.label.gold_package";
inline constexpr std::string_view MembershipLabelLifetime = "membership.label.lifetime";
// Despite Prefix in its name this is a complete key, without a closing dot. The word belongs to
// the label, and nothing is meant to be appended to the key as is done with HordeTierNamePrefix.
// The silver counterpart is alike.
inline constexpr std::string_view MembershipLabelLifetimeGoldPrefix = "membership.label.lifetime_gold_prefix";
inline constexpr std::string_view MembershipLabelLifetimePrivilege = "membership.label.lifetime_privilege";
inline constexpr std::string_view MembershipLabelLifetimeSilverPrefix = "membership.label.lifetime_silver_prefix";
inline constexpr std::string_view MembershipLabelNoLoginNoReward = "membership.label.no_login_no_reward";
inline constexpr std::string_view MembershipLabelOriginPriceTitle = "membership.label.origin_price_title";
inline constexpr std::string_view MembershipLabelPatrolReward30 = "membership.label.patrol_reward_30";
inline constexpr std::string_view MembershipLabelPatrolTime25 = "membership.label.patrol_time_25";
// Choosing between 25 and 50 means choosing between two constants. There is no stem to append a
// number to, so a third value would need its own key and text.
inline constexpr std::string_view MembershipLabelPatrolTime50 = "membership.label.patrol_time_50";
inline constexpr std::string_view MembershipLabelPatrolUnlimitedFast = "membership.label.patrol_unlimited_fast";
inline constexpr std::string_view MembershipLabelPlaySpeed3x = "membership.label.play_speed_3x";
inline constexpr std::string_view MembershipLabelPremium30dayValid = "membership.label.premium_30day_valid";
inline constexpr std::string_view MembershipLabelPremiumProduct = "membership.label.premium_product";
inline constexpr std::string_view MembershipLabelRewardClaim = "membership.label.reward_claim";
inline constexpr std::string_view MembershipLabelSilverNickname = "membership.label.silver_nickname";
inline constexpr std::string_view MembershipLabelSilverPackage = "membership.label.silver_package";
inline constexpr std::string_view MembershipLabelStaminaCap20 = "membership.label.stamina_cap_20";

// Beginner package
inline constexpr std::string_view Loading = "loading";
// Names and descriptions are matched by number: the package with beginnerpackage.name.2 is
// described by beginnerpackage.desc.2. Inserting a package in the middle would shift the pairs, so
// change both runs together.
inline constexpr std::string_view BeginnerPackageName1 = "beginnerpackage.name.1";
inline constexpr std::string_view BeginnerPackageName2 = "beginnerpackage.name.2";
inline constexpr std::string_view BeginnerPackageName3 = "beginnerpackage.name.3";
inline constexpr std::string_view BeginnerPackageName4 = "beginnerpackage.name.4";
inline constexpr std::string_view BeginnerPackageDesc1 = "beginnerpackage.desc.1";
inline constexpr std::string_view BeginnerPackageDesc2 = "beginnerpackage.desc.2";
inline constexpr std::string_view BeginnerPackageDesc3 = "beginnerpackage.desc.3";
inline constexpr std::string_view BeginnerPackageDesc4 = "beginnerpackage.desc.4";
inline constexpr std::string_view BeginnerPackageOpenButton = "beginnerpackage.button.open";
inline constexpr std::string_view BeginnerPackageBuyButton = "beginnerpackage.button.buy";
inline constexpr std::string_view BeginnerPackageClaimButton = "beginnerpackage.button.claim";
// claim and claimed are separate button texts one ending apart. A test that merely checks whether
// the key starts with beginnerpackage.button.claim accepts both.
inline constexpr std::string_view BeginnerPackageClaimedButton = "beginnerpackage.button.claimed";
inline constexpr std::string_view BeginnerPackageDayLabel = "beginnerpackage.label.day";
inline constexpr std::string_view BeginnerPackagePurchaseFailed = "beginnerpackage.toast.purchase_failed";

// First purchase
inline constexpr std::string_view FirstPurchaseTitle = "firstpurchase.title";
inline constexpr std::string_view FirstPurchaseDesc = "firstpurchase.desc";
inline constexpr std::string_view FirstPurchaseOpenButton = "firstpurchase.button.open";
inline constexpr std::string_view FirstPurchaseClaimButton = "firstpurchase.button.claim";
// The buttons of this group are open, claim and locked. It has no claimed text, unlike
// beginnerpackage.button.claimed, so code copied from the beginner package finds no counterpart
// for that state.
inline constexpr std::string_view FirstPurchaseLockedButton = "firstpurchase.button.locked";
inline constexpr std::string_view FirstPurchaseNotEligibleToast = "firstpurchase.toast.not_eligible";

// Session expiry
inline constexpr std::string_view SessionExpiredTitle = "session.expired.title";
inline constexpr std::string_view SessionExpiredMessage = "session.expired.message";
inline constexpr std::string_view SessionExpiredConfirm = "session.expired.confirm";

// Maintenance
inline constexpr std::string_view MaintenanceTitle = "maintenance.title";
inline constexpr std::string_view MaintenanceConfirm = "maintenance.confirm";
inline constexpr std::string_view MaintenanceMessage = "maintenance.message";

// App updates
inline constexpr std::string_view ForceUpdateTitle = "update.force.title";
inline constexpr std::string_view ForceUpdateMessage = "update.force.message";
inline constexpr std::string_view OptionalUpdateTitle = "update.optional.title";
inline constexpr std::string_view OptionalUpdateMessage = "update.optional.message";
// The confirm key names neither force nor optional, so one text fits both kinds of update, while
// title and message are separate for each. Rewording it changes the button wherever it is used.
inline constexpr std::string_view UpdateConfirm = "update.confirm";
inline constexpr std::string_view UpdateLater = "update.later";

// Network
inline constexpr std::string_view NetworkRetryMessage = "network.retry.message";
inline constexpr std::string_view NetworkRetryTitle = "network.retry.title";
inline constexpr std::string_view NetworkRetryButton = "network.retry.button";

// Account ban
inline constexpr std::string_view BanTitle = "ban.title";
inline constexpr std::string_view BanMessage = "ban.message";
inline constexpr std::string_view BanQuit = "ban.quit";

// The stand-in store's sheet
inline constexpr std::string_view StoreSheetPrice = "store.sheet.price";

// Coupons
inline constexpr std::string_view CouponTitle = "coupon.title";
inline constexpr std::string_view CouponPlaceholder = "coupon.placeholder";
inline constexpr std::string_view CouponConfirm = "coupon.confirm";
inline constexpr std::string_view CouponCancel = "coupon.cancel";
inline constexpr std::string_view CouponEmpty = "coupon.empty";
inline constexpr std::string_view CouponSuccess = "coupon.success";
inline constexpr std::string_view CouponFailed = "coupon.failed";

// Mailbox
inline constexpr std::string_view MailEmpty = "mail.empty";
inline constexpr std::string_view MailReceiveSuccess = "mail.receive.success";
inline constexpr std::string_view MailReceiveFailed = "mail.receive.failed";
// An empty mailbox and a mailbox with nothing to receive are different cases: mail can be present
// after its contents were taken. mail.empty fits the first and this key the second.
inline constexpr std::string_view MailNoReceivable = "mail.no_receivable";
inline constexpr std::string_view MailDeleteFailed = "mail.delete.failed";
// This is a key and also the stem of mail.receive.success and mail.receive.failed. Matching by
// prefix would mix the label with the two results, so compare the full string.
inline constexpr std::string_view MailReceive = "mail.receive";

// Account link, switch and delete
inline constexpr std::string_view AccountAppleLink = "account.apple_link";
// Apple and Google mirror each other in nine pairs, from link and switch through signing and
// verifying to the results. The provider is part of the key, so a third provider would need nine
// more constants and not a parameter.
inline constexpr std::string_view AccountAppleSwitch = "account.apple_switch";
inline constexpr std::string_view AccountGoogleLink = "account.google_link";
inline constexpr std::string_view AccountGoogleSwitch = "account.google_switch";
inline constexpr std::string_view AccountNotLinked = "account.not_linked";
inline constexpr std::string_view AccountAppleSigning = "account.apple_signing";
inline constexpr std::string_view AccountGoogleSigning = "account.google_signing";
inline constexpr std::string_view AccountAppleVerifying = "account.apple_verifying";
inline constexpr std::string_view AccountGoogleVerifying = "account.google_verifying";
inline constexpr std::string_view AccountAppleLoginFailed = "account.apple_login_failed";
inline constexpr std::string_view AccountGoogleLoginFailed = "account.google_login_failed";
// Signing in and verifying fail under separate keys. The caller has to remember which step it had
// reached, since login_failed and verify_failed describe different moments of the same link.
inline constexpr std::string_view AccountAppleVerifyFailed = "account.apple_verify_failed";
inline constexpr std::string_view AccountGoogleVerifyFailed = "account.google_verify_failed";
inline constexpr std::string_view AccountAppleLinkSuccess = "account.apple_link_success";
inline constexpr std::string_view AccountGoogleLinkSuccess = "account.google_link_success";
inline constexpr std::string_view AccountAppleLinkFailed = "account.apple_link_failed";
inline constexpr std::string_view AccountGoogleLinkFailed = "account.google_link_failed";
// link_error exists next to link_failed, and account.switch_ has the same two endings. Their
// strings do not define the difference, so keep each at the place where it is used.
inline constexpr std::string_view AccountAppleLinkError = "account.apple_link_error";
inline constexpr std::string_view AccountGoogleLinkError = "account.google_link_error";
// Unlinking has one key for success and one for failure with no provider in them, unlike linking.
// The text therefore has to read correctly for Apple and Google alike.
inline constexpr std::string_view AccountUnlinkSuccess = "account.unlink_success";
inline constexpr std::string_view AccountUnlinkFailed = "account.unlink_failed";
inline constexpr std::string_view AccountSwitchTitle = "account.switch_title";
inline constexpr std::string_view AccountSwitchConfirm = "account.switch_confirm";
inline constexpr std::string_view AccountSwitching = "account.switching";
inline constexpr std::string_view AccountSwitchFailed = "account.switch_failed";
inline constexpr std::string_view AccountSwitchError = "account.switch_error";
inline constexpr std::string_view AccountSwitchRestart = "account.switch_restart";
inline constexpr std::string_view AccountCompareTitle = "account.compare_title";
inline constexpr std::string_view AccountCompareDesc = "account.compare_desc";
inline constexpr std::string_view AccountCompareDescAdd = "account.compare_desc_add";
inline constexpr std::string_view AccountCompareGuest = "account.compare_guest";
// The compared sides are guest and platform. platform stands for the linked side without naming
// Apple or Google, so one key covers both.
inline constexpr std::string_view AccountComparePlatform = "account.compare_platform";
inline constexpr std::string_view AccountCompareLevel = "account.compare_level";
inline constexpr std::string_view AccountCompareStage = "account.compare_stage";
inline constexpr std::string_view AccountCompareSave = "account.compare_save";
inline constexpr std::string_view AccountLinkAndOverwrite = "account.link_and_overwrite";
inline constexpr std::string_view AccountLinkCancel = "account.link_cancel";
inline constexpr std::string_view AccountDeleteTitle = "account.delete_title";
inline constexpr std::string_view AccountDeleteWarning = "account.delete_warning";
// The delete texts are separate for title, warning, final confirmation and action. Merging any two
// would remove a row that another step of the dialog may still ask for.
inline constexpr std::string_view AccountDeleteFinalConfirm = "account.delete_final_confirm";
inline constexpr std::string_view AccountDeleteAction = "account.delete_action";
inline constexpr std::string_view AccountDeleting = "account.deleting";
inline constexpr std::string_view AccountDeletedQuit = "account.deleted_quit";
inline constexpr std::string_view AccountDeleteServerError = "account.delete_server_error";

// Lucky Minion event
inline constexpr std::string_view LuckyMinionTitle = "luckyminion.title";
inline constexpr std::string_view LuckyMinionRemainTime = "luckyminion.remaintime";
// The day form adds .days to luckyminion.remaintime, which is itself a key. Both are whole keys,
// so pick one; the list offers no rule for when the longer form applies.
inline constexpr std::string_view LuckyMinionRemainTimeDays = "luckyminion.remaintime.days";
inline constexpr std::string_view LuckyMinionSkip = "luckyminion.skip";
inline constexpr std::string_view LuckyMinionSpin = "luckyminion.spin";
inline constexpr std::string_view LuckyMinionSpinMulti = "luckyminion.spin.multi";
inline constexpr std::string_view LuckyMinionTotalSpin = "luckyminion.totalspin";
// Keys of this event join their words: claimall here, and noticket, notclaimable and soldout
// below. An underscore added out of habit gives a string that is not in this list.
inline constexpr std::string_view LuckyMinionProgressClaimAll = "luckyminion.progress.claimall";
inline constexpr std::string_view LuckyMinionGuaranteedRemain = "luckyminion.guaranteed.remain";
inline constexpr std::string_view LuckyMinionGuaranteedClaim = "luckyminion.guaranteed.claim";
inline constexpr std::string_view LuckyMinionNoticeFormat = "luckyminion.notice.format";
inline constexpr std::string_view LuckyMinionTicketName = "luckyminion.ticket.name";
inline constexpr std::string_view LuckyMinionToastNoTicket = "luckyminion.toast.noticket";
inline constexpr std::string_view LuckyMinionToastNotClaimable = "luckyminion.toast.notclaimable";
inline constexpr std::string_view LuckyMinionToastEventClosed = "luckyminion.toast.eventclosed";
inline constexpr std::string_view LuckyMinionToastRecordFailed = "luckyminion.toast.recordfailed";
// The toast and the shop label for sold out are two keys, luckyminion.toast.soldout and
// luckyminion.shop.soldout, so a message and a button can be worded to different lengths.
inline constexpr std::string_view LuckyMinionToastSoldOut = "luckyminion.toast.soldout";
inline constexpr std::string_view LuckyMinionToastPurchaseFailed = "luckyminion.toast.purchasefailed";
inline constexpr std::string_view LuckyMinionQuestTitle = "luckyminion.quest.title";
inline constexpr std::string_view LuckyMinionQuestClaim = "luckyminion.quest.claim";
inline constexpr std::string_view LuckyMinionQuestInProgress = "luckyminion.quest.inprogress";
// It stands among the quest lines, but the key has no quest segment. It is therefore not tied to
// quests by its string, and a filter on luckyminion.quest. leaves it out.
inline constexpr std::string_view LuckyMinionClaimed = "luckyminion.claimed";
// From login to monsterkill there are eight kinds of quest. They share the stem luckyminion.quest.
// with title, claim and inprogress, so code that builds a key from a quest kind must not let a
// kind take one of those three names.
inline constexpr std::string_view LuckyMinionQuestLogin = "luckyminion.quest.login";
inline constexpr std::string_view LuckyMinionQuestGamePlay = "luckyminion.quest.gameplay";
inline constexpr std::string_view LuckyMinionQuestSpin = "luckyminion.quest.spin";
inline constexpr std::string_view LuckyMinionQuestAdWatch = "luckyminion.quest.adwatch";
inline constexpr std::string_view LuckyMinionQuestSpendGold = "luckyminion.quest.spendgold";
inline constexpr std::string_view LuckyMinionQuestSpendGem = "luckyminion.quest.spendgem";
inline constexpr std::string_view LuckyMinionQuestSkillGacha = "luckyminion.quest.skillgacha";
inline constexpr std::string_view LuckyMinionQuestMonsterKill = "luckyminion.quest.monsterkill";
inline constexpr std::string_view LuckyMinionShopTitle = "luckyminion.shop.title";
inline constexpr std::string_view LuckyMinionShopFree = "luckyminion.shop.free";
inline constexpr std::string_view LuckyMinionShopSoldOut = "luckyminion.shop.soldout";
inline constexpr std::string_view LuckyMinionShopLimit = "luckyminion.shop.limit";
inline constexpr std::string_view LuckyMinionPackageFree = "luckyminion.package.free";
inline constexpr std::string_view LuckyMinionPackageAd = "luckyminion.package.ad";
inline constexpr std::string_view LuckyMinionPackageTickets = "luckyminion.package.tickets";
inline constexpr std::string_view LuckyMinionTutorialTitle = "luckyminion.tutorial.title";
// The number is attached to the word: guide1, not guide.1 as in ranking.season_reward.guide.1. A
// helper that puts a dot before the number fits the ranking guides but not these.
inline constexpr std::string_view LuckyMinionTutorialGuide1 = "luckyminion.tutorial.guide1";
inline constexpr std::string_view LuckyMinionTutorialGuide2 = "luckyminion.tutorial.guide2";
inline constexpr std::string_view LuckyMinionTutorialGuide3 = "luckyminion.tutorial.guide3";
inline constexpr std::string_view LuckyMinionTutorialGuide4 = "luckyminion.tutorial.guide4";
inline constexpr std::string_view LuckyMinionProbabilityTitle = "luckyminion.probability.title";
inline constexpr std::string_view LuckyMinionRecordTitle = "luckyminion.record.title";
inline constexpr std::string_view LuckyMinionRecordEmpty = "luckyminion.record.empty";
inline constexpr std::string_view LuckyMinionRecordCount = "luckyminion.record.count";
inline constexpr std::string_view LuckyMinionRecordTimeDays = "luckyminion.record.time.days";
// Days, hours, minutes and now are four texts for one age. Testing the largest unit first matters:
// an age of one day and three hours is also 27 hours, so a test that begins with hours would never
// reach the day text.
inline constexpr std::string_view LuckyMinionRecordTimeHours = "luckyminion.record.time.hours";
inline constexpr std::string_view LuckyMinionRecordTimeMinutes = "luckyminion.record.time.minutes";
inline constexpr std::string_view LuckyMinionRecordTimeNow = "luckyminion.record.time.now";

// Ancient weapons
inline constexpr std::string_view UiAncientWeaponPurchaseUnownedUnitMessage =
    "ancientweapon.purchase.unowned_unit.message";
// The constants of this trio begin with Ui, yet the keys have no ui. in front. UiBossWarning does
// have it, as ui.boss.warning, so the Ui in a name says nothing certain about the key.
inline constexpr std::string_view UiAncientWeaponPurchaseUnownedUnitCancel =
    "ancientweapon.purchase.unowned_unit.cancel";
inline constexpr std::string_view UiAncientWeaponPurchaseUnownedUnitConfirm =
    "ancientweapon.purchase.unowned_unit.confirm";

// Event shop
inline constexpr std::string_view EventShopTabKeyPrefix = "eventshop.tab.";
inline constexpr std::string_view EventShopPurchaseLimitFormat = "eventshop.purchase_limit_format";
// A purchase without a limit has its own text, so the caller chooses between two keys before it
// fills anything in. Sending such an item through purchase_limit_format would call for a number
// that it does not have.
inline constexpr std::string_view EventShopPurchaseNoLimit = "eventshop.purchase_no_limit";
inline constexpr std::string_view EventShopCountdownDaysFormat = "eventshop.countdown_dhm";
// The keys end in dhm and hm, while the constants say Days and Hours. Search the table by the
// ending and the code by the name.
inline constexpr std::string_view EventShopCountdownHoursFormat = "eventshop.countdown_hm";
// This equals EventShopTabKeyPrefix followed by ark: "eventshop.tab." + "ark" gives
// "eventshop.tab.ark". Code may reach the same row either way, so a change to the prefix has to be
// made here too, or the two ways part.
inline constexpr std::string_view EventShopTabArk = "eventshop.tab.ark";

// Rankings
inline constexpr std::string_view RankingTitle = "ranking.title";
inline constexpr std::string_view RankingTitleSeasonFormat = "ranking.title_season_format";
inline constexpr std::string_view RankingTitleTotal = "ranking.title_total";
inline constexpr std::string_view RankingEmpty = "ranking.empty";
inline constexpr std::string_view RankingLoading = "ranking.loading";
inline constexpr std::string_view RankingMyRank = "ranking.my_rank";
inline constexpr std::string_view RankingStageFormat = "ranking.stage_format";
inline constexpr std::string_view RankingLikeMaxToast = "ranking.like_max_toast";
inline constexpr std::string_view RankingLikeRewardToast = "ranking.like_reward_toast";
inline constexpr std::string_view RankingLikeFailToast = "ranking.like_fail_toast";
inline constexpr std::string_view RankingLoadFailToast = "ranking.load_fail_toast";
inline constexpr std::string_view RankingTabSeason = "ranking.tab_season";
inline constexpr std::string_view RankingTabTotal = "ranking.tab_total";
inline constexpr std::string_view RankingTabBest = "ranking.tab_best";
// The best board's title stands apart from RankingTitleSeasonFormat and RankingTitleTotal above.
// Season, total and best have a tab key and a title key each, so a new board needs both.
inline constexpr std::string_view RankingTitleBest = "ranking.title_best";
inline constexpr std::string_view RankingBestScoreFormat = "ranking.best_score_format";
inline constexpr std::string_view RankingWaveSumDesc = "ranking.wave_sum_desc";
inline constexpr std::string_view RankingBestDesc = "ranking.best_desc";
// stage_tab_format and stage_format are separate patterns. Each may take its values differently,
// so filling one in the way the other is filled is not a given.
inline constexpr std::string_view RankingStageTabFormat = "ranking.stage_tab_format";
inline constexpr std::string_view RankingWaveScoreFormat = "ranking.wave_score_format";
// A ranking can have entries while the player has none, so ranking.my_rank_empty is separate from
// ranking.empty. Using the general one for the player's row would say that the whole board is
// empty.
inline constexpr std::string_view RankingMyRankEmpty = "ranking.my_rank_empty";
inline constexpr std::string_view RankingSettling = "ranking.settling";
inline constexpr std::string_view RankingUnknown = "ranking.unknown";
inline constexpr std::string_view RankingSeasonReward = "ranking.season_reward";
inline constexpr std::string_view RankingSeasonRemainingFormat = "ranking.season_remaining_format";
// The 7d and 1d notices are four whole keys, a title and a body for each. The number sits in the
// middle of the key, so another deadline cannot be had by appending to a stem.
inline constexpr std::string_view RankingSeasonDeadline7dTitle = "ranking.season_deadline_7d_title";
inline constexpr std::string_view RankingSeasonDeadline7dBody = "ranking.season_deadline_7d_body";
inline constexpr std::string_view RankingSeasonDeadline1dTitle = "ranking.season_deadline_1d_title";
inline constexpr std::string_view RankingSeasonDeadline1dBody = "ranking.season_deadline_1d_body";
// The constants start with SeasonReward, but the keys keep ranking. in front. They belong to the
// ranking. stem and are affected by a rename of it.
inline constexpr std::string_view SeasonRewardGuide1 = "ranking.season_reward.guide.1";
inline constexpr std::string_view SeasonRewardGuide2 = "ranking.season_reward.guide.2";
inline constexpr std::string_view SeasonRewardGuide3 = "ranking.season_reward.guide.3";
inline constexpr std::string_view SeasonRewardGuide4 = "ranking.season_reward.guide.4";
inline constexpr std::string_view SeasonRewardGuide5 = "ranking.season_reward.guide.5";
inline constexpr std::string_view SeasonRewardRank1 = "ranking.season_reward.rank.1";
inline constexpr std::string_view SeasonRewardRank2 = "ranking.season_reward.rank.2";
inline constexpr std::string_view SeasonRewardRank3 = "ranking.season_reward.rank.3";
// Ranks 1, 2 and 3 have keys of their own and the wider band has top10. Appending the rank works
// for 3 but not for 7: ranking.season_reward.rank.7 is not in the list, so such a rank has to be
// sent here by a comparison.
inline constexpr std::string_view SeasonRewardRankTop10 = "ranking.season_reward.rank.top10";
inline constexpr std::string_view SeasonRewardPlanet1 = "ranking.season_reward.planet.1";
// This is not the stage's planet name. For stage 2, StagePlanetKey builds stage.2.planet, another
// string with its own row, so a renamed planet may have to be changed in both places.
inline constexpr std::string_view SeasonRewardPlanet2 = "ranking.season_reward.planet.2";
inline constexpr std::string_view SeasonRewardPlanet3 = "ranking.season_reward.planet.3";

// Review prompt
inline constexpr std::string_view ReviewPromptBody = "review.prompt.body";
inline constexpr std::string_view ReviewPromptInquiry = "review.prompt.inquiry";
inline constexpr std::string_view ReviewPromptStore = "review.prompt.store";
// The segment is store_sheet below review, while the price key is store.sheet.price. The words are
// the same but the stems are not, so the two groups do not overlap.
inline constexpr std::string_view ReviewStoreSheetTitle = "review.store_sheet.title";
inline constexpr std::string_view ReviewStoreSheetMessage = "review.store_sheet.message";

// Unit formula stats
inline constexpr std::string_view UnitFormulaStatDamage = "unit_formula.stat.damage";
// The percentage has a key apart from the plain amount. The caller has to know which kind of
// number it shows, because the view says nothing about units.
inline constexpr std::string_view UnitFormulaStatDamagePercent = "unit_formula.stat.damage_percent";
inline constexpr std::string_view UnitFormulaStatDuration = "unit_formula.stat.duration";
inline constexpr std::string_view UnitFormulaStatShield = "unit_formula.stat.shield";
inline constexpr std::string_view UnitFormulaStatHeal = "unit_formula.stat.heal";
inline constexpr std::string_view UnitFormulaStatMining = "unit_formula.stat.mining";

// Newbie training
inline constexpr std::string_view NewbieTrainingTitle = "newbie_training.title";
inline constexpr std::string_view NewbieTrainingDesc = "newbie_training.desc";
inline constexpr std::string_view NewbieTrainingDay1 = "newbie_training.day.1";
inline constexpr std::string_view NewbieTrainingDay2 = "newbie_training.day.2";
inline constexpr std::string_view NewbieTrainingDay3 = "newbie_training.day.3";
inline constexpr std::string_view NewbieTrainingDay4 = "newbie_training.day.4";
inline constexpr std::string_view NewbieTrainingDay5 = "newbie_training.day.5";
inline constexpr std::string_view NewbieTrainingDay6 = "newbie_training.day.6";
// The days run from 1 to 7 without a gap, so a built key is valid for those numbers alone: 0 and 8
// have no constant. day_locked lies outside the stem newbie_training.day. because an underscore
// follows day.
inline constexpr std::string_view NewbieTrainingDay7 = "newbie_training.day.7";
inline constexpr std::string_view NewbieTrainingPremium = "newbie_training.premium";
inline constexpr std::string_view NewbieTrainingPremiumReward = "newbie_training.premium_reward";
inline constexpr std::string_view NewbieTrainingNormalReward = "newbie_training.normal_reward";
inline constexpr std::string_view NewbieTrainingPurchased = "newbie_training.purchased";
inline constexpr std::string_view NewbieTrainingCongrats = "newbie_training.congrats";
inline constexpr std::string_view NewbieTrainingDayLocked = "newbie_training.day_locked";

// Ark packages
inline constexpr std::string_view ArkPackage1Name = "ark_package.1.name";
// The number stands in the middle, so a key built from it needs three pieces: "ark_package." + "1"
// + ".desc". A single prefix constant would not be enough, and a third package needs a name and a
// description.
inline constexpr std::string_view ArkPackage1Desc = "ark_package.1.desc";
inline constexpr std::string_view ArkPackage2Name = "ark_package.2.name";
inline constexpr std::string_view ArkPackage2Desc = "ark_package.2.desc";

// Shortcut routes
inline constexpr std::string_view RouteNormalStageBoss = "route.normal_stage_boss";
// route.normal_stage is the beginning of route.normal_stage_boss. Code that matches routes by
// prefix has to test the boss first or compare the full key, otherwise the boss route is taken for
// the ordinary one.
inline constexpr std::string_view RouteNormalStage = "route.normal_stage";
inline constexpr std::string_view RouteShop = "route.shop";
// The same word also ends other routes: shop, daily_shop and event_shop are three keys, as are
// gacha and relic_gacha two. Compare from the start of the string, not from its end.
inline constexpr std::string_view RouteDailyShop = "route.daily_shop";
inline constexpr std::string_view RouteGacha = "route.gacha";
inline constexpr std::string_view RouteRelicGacha = "route.relic_gacha";
inline constexpr std::string_view RouteDungeon = "route.dungeon";
inline constexpr std::string_view RouteArk = "route.ark";
inline constexpr std::string_view RouteDailyQuest = "route.daily_quest";
inline constexpr std::string_view RoutePass = "route.pass";
inline constexpr std::string_view RouteNewbieTraining = "route.newbie_training";
inline constexpr std::string_view RouteMail = "route.mail";
inline constexpr std::string_view RouteEventShop = "route.event_shop";
inline constexpr std::string_view RouteBounty = "route.bounty";
inline constexpr std::string_view RouteMilestone = "route.milestone";
inline constexpr std::string_view RouteIapPackage = "route.iap_package";

// Horde mode
inline constexpr std::string_view HordeDungeonName = "horde.dungeon.name";
inline constexpr std::string_view HordeDungeonDesc = "horde.dungeon.desc";
inline constexpr std::string_view HordeSlotUnlockFormat = "horde.slot.unlock_format";
inline constexpr std::string_view HordeTheme1 = "horde.theme.1";
inline constexpr std::string_view HordeTheme2 = "horde.theme.2";
inline constexpr std::string_view HordeTheme3 = "horde.theme.3";
inline constexpr std::string_view HordeTheme4 = "horde.theme.4";
// Themes are numbered 1 to 5 and the keys hold nothing else about them. A sixth theme in the data
// would need horde.theme.6 added to the table.
inline constexpr std::string_view HordeTheme5 = "horde.theme.5";
inline constexpr std::string_view HordeLobbyStart = "horde.lobby.start";
inline constexpr std::string_view HordeLobbyGoTodayTheme = "horde.lobby.go_today_theme";
inline constexpr std::string_view HordeLobbyPurchaseConfirm = "horde.lobby.purchase_confirm";
inline constexpr std::string_view HordeLobbyClaimReward = "horde.lobby.claim_reward";
inline constexpr std::string_view HordeLobbyTodayTheme = "horde.lobby.today_theme";
// no_challenge belongs to the lobby and horde.toast.no_challenge_count to the short messages. They
// are near in meaning but are two rows, so update both when the rule they describe changes.
inline constexpr std::string_view HordeLobbyNoChallenge = "horde.lobby.no_challenge";
inline constexpr std::string_view HordeLobbyDifficultyFormat = "horde.lobby.difficulty_format";
inline constexpr std::string_view HordeLobbyBestScoreFormat = "horde.lobby.best_score_format";
inline constexpr std::string_view HordeLobbyOpenTimeFormat = "horde.lobby.open_time_format";
inline constexpr std::string_view HordeLobbyWeeklyCountdownFormat = "horde.lobby.weekly_countdown_format";
inline constexpr std::string_view HordeLobbyPurchaseDescFormat = "horde.lobby.purchase_desc_format";
inline constexpr std::string_view HordeLobbyClearSlotLabel = "horde.lobby.clear_slot_label";
inline constexpr std::string_view HordeRewardTitle = "horde.reward.title";
inline constexpr std::string_view HordeRankingTabCurrent = "horde.ranking.tab.current";
inline constexpr std::string_view HordeRankingTabPrev = "horde.ranking.tab.prev";
inline constexpr std::string_view HordeRankingMyTier = "horde.ranking.my_tier";
inline constexpr std::string_view HordeRankingLoading = "horde.ranking.loading";
// Three failures to load a ranking have keys: this one, horde.toast.ranking_failed and
// ranking.load_fail_toast. The last lies outside the horde. stem, so a horde change does not reach
// it.
inline constexpr std::string_view HordeRankingLoadFailed = "horde.ranking.load_failed";
inline constexpr std::string_view HordeRankingNoRank = "horde.ranking.no_rank";
inline constexpr std::string_view HordeRankingRangeFormat = "horde.ranking.range_format";
inline constexpr std::string_view HordeRankingRangeFromFormat = "horde.ranking.range_from_format";
inline constexpr std::string_view HordeRankingRankFormat = "horde.ranking.rank_format";
inline constexpr std::string_view HordeRankingMinPointFormat = "horde.ranking.min_point_format";
inline constexpr std::string_view HordeRankingCountdown = "horde.ranking.countdown";
inline constexpr std::string_view HordeSettlementTitle = "horde.settlement.title";
inline constexpr std::string_view HordeSettlementClaim = "horde.settlement.claim";
inline constexpr std::string_view HordeSettlementRewardTitle = "horde.settlement.reward_title";
inline constexpr std::string_view HordeSettlementScore = "horde.settlement.score";
// HordeTierNameKey copies this into a std::string and appends the tier's number in decimal,
// without padding: value 12 gives "horde.tier." + "12" = "horde.tier.12". The closing dot is part
// of the contract. Without it the result would be horde.tier12, and the builder adds no separator
// of its own.
inline constexpr std::string_view HordeTierNamePrefix = "horde.tier.";
// HordeTierNameKey returns this whole key for HordeTier::None before it reaches the number.
// Without that early return None would yield horde.tier. followed by its numeric value, not this
// string. It also begins with the prefix above, so renaming the stem means changing both literals.
inline constexpr std::string_view HordeTierNameNone = "horde.tier.none";
inline constexpr std::string_view HordeRuleTitle = "horde.rule.title";
inline constexpr std::string_view HordeRuleBody = "horde.rule.body";
inline constexpr std::string_view HordeRuleBaseTitle = "horde.rule.base_title";
inline constexpr std::string_view HordeRuleBaseBody = "horde.rule.base_body";
inline constexpr std::string_view HordeRuleRankTitle = "horde.rule.rank_title";
// The rules come as title and body pairs: the general one, base and rank. A heading and its
// paragraph are looked up separately, so a new section needs two keys.
inline constexpr std::string_view HordeRuleRankBody = "horde.rule.rank_body";
inline constexpr std::string_view HordeHudUpgradeUnit = "horde.hud.upgrade.unit";
inline constexpr std::string_view HordeHudUpgradeSpeed = "horde.hud.upgrade.speed";
inline constexpr std::string_view HordeHudUpgradeMana = "horde.hud.upgrade.mana";
inline constexpr std::string_view HordeHudUpgradeCritical = "horde.hud.upgrade.critical";
inline constexpr std::string_view HordeHudUpgradeMineral = "horde.hud.upgrade.mineral";
inline constexpr std::string_view HordeHudUpgradeGas = "horde.hud.upgrade.gas";
// A description is the upgrade's own key followed by .desc: horde.hud.upgrade.unit becomes
// horde.hud.upgrade.unit.desc. The six upgrades therefore account for twelve constants, and
// renaming an upgrade's key means renaming its description too.
inline constexpr std::string_view HordeHudUpgradeUnitDesc = "horde.hud.upgrade.unit.desc";
inline constexpr std::string_view HordeHudUpgradeSpeedDesc = "horde.hud.upgrade.speed.desc";
inline constexpr std::string_view HordeHudUpgradeManaDesc = "horde.hud.upgrade.mana.desc";
inline constexpr std::string_view HordeHudUpgradeCriticalDesc = "horde.hud.upgrade.critical.desc";
inline constexpr std::string_view HordeHudUpgradeMineralDesc = "horde.hud.upgrade.mineral.desc";
inline constexpr std::string_view HordeHudUpgradeGasDesc = "horde.hud.upgrade.gas.desc";
// upgrade_detail is a segment directly under horde, not under horde.hud. A search for
// horde.hud.upgrade does not return the two level texts.
inline constexpr std::string_view HordeUpgradeDetailCurrentLevel = "horde.upgrade_detail.current_level";
inline constexpr std::string_view HordeUpgradeDetailMaxLevel = "horde.upgrade_detail.max_level";
inline constexpr std::string_view HordeResultScore = "horde.result.score";
inline constexpr std::string_view HordeToastNoChallengeCount = "horde.toast.no_challenge_count";
inline constexpr std::string_view HordeToastNoClaimableReward = "horde.toast.no_claimable_reward";
inline constexpr std::string_view HordeToastNotEnoughGem = "horde.toast.not_enough_gem";
inline constexpr std::string_view HordeToastLockedFormat = "horde.toast.locked_format";
inline constexpr std::string_view HordeToastRankingLocked = "horde.toast.ranking_locked";
inline constexpr std::string_view HordeToastRankingFailed = "horde.toast.ranking_failed";
inline constexpr std::string_view HordeToastEnterFailed = "horde.toast.enter_failed";
// A pending entry is not a failed one. The separate key lets code answer a second attempt during
// the wait without claiming that the first went wrong.
inline constexpr std::string_view HordeToastEnterPending = "horde.toast.enter_pending";
inline constexpr std::string_view HordeToastStageMissing = "horde.toast.stage_missing";
inline constexpr std::string_view HordeToastScoreSubmitFailed = "horde.toast.score_submit_failed";
// Submitting a score and claiming a season reward fail under different keys, and
// settlement_in_progress describes a wait. Keep the three apart, since a retry makes sense at
// different times for each.
inline constexpr std::string_view HordeToastSeasonClaimFailed = "horde.toast.season_claim_failed";
inline constexpr std::string_view HordeToastContentEnded = "horde.toast.content_ended";
inline constexpr std::string_view HordeToastSettlementInProgress = "horde.toast.settlement_in_progress";

// Keys of one part
inline constexpr std::string_view HordePassName = "pass_horde_name";

// Lobby
inline constexpr std::string_view LobbyMilestoneNextStageUnlock = "lobby.milestone.next_stage_unlock";

// Critical saves
inline constexpr std::string_view CriticalSaveRetryMessage = "critical_save.retry_message";
inline constexpr std::string_view CriticalSaveQuitLabel = "critical_save.quit_label";
// The group has two messages, for a retry and for a save that cannot be read, and a single
// quit_label. Any change to that label has to read well beside both.
inline constexpr std::string_view CriticalSaveUnreadableMessage = "critical_save.unreadable_message";

// Title screen
inline constexpr std::string_view TitleTouchToStart = "title.touch_to_start";
// Four loading keys exist in this list: loading, title.loading, ranking.loading and
// horde.ranking.loading. The title screen's text can change without the others.
inline constexpr std::string_view TitleLoading = "title.loading";
inline constexpr std::string_view TitleFailed = "title.failed";
// This retry belongs to the title screen, and network.retry.button is another key. Rewording one
// does not alter the other.
inline constexpr std::string_view TitleRetry = "title.retry";

// Boss warning
inline constexpr std::string_view UiBossWarning = "ui.boss.warning";

// Rewarded ad sheet
inline constexpr std::string_view AdSheetCountdown = "ad.sheet.countdown";
// Countdown and reward_ready are the sheet's two texts, one for the wait and one for its end. Code
// that shows them has to switch the key when the reward is ready, because neither text stands for
// both states.
inline constexpr std::string_view AdSheetRewardReady = "ad.sheet.reward_ready";

// Local sign-in sheet
inline constexpr std::string_view SigninSheetPlatform = "signin.sheet_platform";
// Here sheet is joined by an underscore, signin.sheet_note, while the ad keys use a dot,
// ad.sheet.countdown. The stem signin.sheet. with a dot therefore matches nothing in this pair.
inline constexpr std::string_view SigninSheetNote = "signin.sheet_note";

} // namespace LocalizationKeys

} // namespace Quellmark
