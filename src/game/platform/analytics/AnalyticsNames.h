/*
 * Holds the fixed strings that analytics calls are built from: event names, parameter keys, user
 * property names and shop types. The service and the binder put them into events, and the
 * attribution provider compares against some of them to decide how an event is sent. The text on
 * the right is what the providers receive, so changing it separates new data from old, while
 * renaming a constant does not.
 */
#pragma once

#include <string_view>

namespace Quellmark {

// The event names, parameter keys and user properties that the analytics back ends know the game by.
namespace AnalyticsEventNames {
// The text differs from the constant's name, so look for "new_user_init" in the collected data.
inline constexpr std::string_view FirstOpen = "new_user_init";
inline constexpr std::string_view FirstLoading = "first_loading";
inline constexpr std::string_view FirstIngame = "first_ingame";
inline constexpr std::string_view IapPurchaseAttempt = "iap_purchase_attempt";
inline constexpr std::string_view TutorialStep = "tutorial_step";
inline constexpr std::string_view IngameStart = "ingame_start";
inline constexpr std::string_view IngameFinish = "ingame_finish";
inline constexpr std::string_view PurchaseUnit = "purchase_unit";
inline constexpr std::string_view ShopPurchase = "shop_purchase";
// The attribution provider tests for this name and rebuilds the event as a completed order.
inline constexpr std::string_view IapPurchaseSuccess = "iap_purchase_success";
inline constexpr std::string_view RewardedAdRequest = "rewarded_ad_request";
inline constexpr std::string_view RewardedAdResult = "rewarded_ad_result";
inline constexpr std::string_view RewardedAdBypass = "rewarded_ad_bypass";
// Together with AdClick, this name makes the attribution provider add its ad partner block.
inline constexpr std::string_view AdImpression = "ad_impression";
inline constexpr std::string_view AdClick = "ad_click";
} // namespace AnalyticsEventNames

namespace AnalyticsParamKeys {
inline constexpr std::string_view SequenceId = "sequence_id";
inline constexpr std::string_view StepIndex = "step_index";
inline constexpr std::string_view Stage = "stage";
inline constexpr std::string_view Wave = "wave";
inline constexpr std::string_view Cleared = "cleared";
inline constexpr std::string_view UnitId = "unit_id";
// One text with the run's unit ids joined by commas, such as "3,7".
inline constexpr std::string_view Units = "units";
// Ad events carry both this key and ad_network_placement, and it is the latter that is repeated as
// their label.
inline constexpr std::string_view Placement = "placement";
inline constexpr std::string_view Rewarded = "rewarded";
inline constexpr std::string_view AdPlatform = "ad_platform";
inline constexpr std::string_view AdSource = "ad_source";
inline constexpr std::string_view AdUnitName = "ad_unit_name";
inline constexpr std::string_view AdFormat = "ad_format";
inline constexpr std::string_view AdNetworkPlacement = "ad_network_placement";
inline constexpr std::string_view AdCreativeId = "ad_creative_id";
inline constexpr std::string_view AdDspName = "ad_dsp_name";
inline constexpr std::string_view AdCountryCode = "ad_country_code";
// Value, currency, action and label are the four keys that the attribution provider sends as
// semantic fields in ordinary and ad events.
inline constexpr std::string_view Value = "value";
inline constexpr std::string_view Currency = "currency";
inline constexpr std::string_view ProductId = "product_id";
inline constexpr std::string_view ShopItemId = "shop_item_id";
inline constexpr std::string_view CostType = "cost_type";
inline constexpr std::string_view CostAmount = "cost_amount";
inline constexpr std::string_view Quantity = "quantity";
inline constexpr std::string_view TransactionId = "transaction_id";
inline constexpr std::string_view ProductName = "product_name";
// The ark_ keys are set only when the run's diagnostics have an end reason, so an Ark finish event
// may lack them all.
inline constexpr std::string_view ArkEndReason = "ark_end_reason";
inline constexpr std::string_view ArkElapsed = "ark_elapsed";
// Text in the form spawned/total, such as "40/50", not a number.
inline constexpr std::string_view ArkSpawned = "ark_spawned";
inline constexpr std::string_view ArkAliveCounter = "ark_alive";
inline constexpr std::string_view ArkAliveFacades = "ark_facades";
inline constexpr std::string_view ArkMindControlled = "ark_mc";
inline constexpr std::string_view ArkOffscreen = "ark_offscreen";
inline constexpr std::string_view ArkOutOfRange = "ark_out_of_range";
inline constexpr std::string_view ArkMaxDistance = "ark_max_dist";
inline constexpr std::string_view ArkBunkerHp = "ark_bunker_hp";
inline constexpr std::string_view ArkSpeed = "ark_speed";
inline constexpr std::string_view ArkUnits = "ark_units";
inline constexpr std::string_view PlayerLevel = "player_level";
inline constexpr std::string_view Action = "action";
inline constexpr std::string_view Label = "label";
} // namespace AnalyticsParamKeys

namespace AnalyticsUserPropertyKeys {
inline constexpr std::string_view HighestWave = "highest_wave";
inline constexpr std::string_view TutorialProgress = "tutorial_progress";
} // namespace AnalyticsUserPropertyKeys

namespace AnalyticsShopTypes {
// These are values rather than keys: LogShopPurchase sends its shop type under the label key.
inline constexpr std::string_view DailyShop = "DailyShop";
inline constexpr std::string_view ReinforcementStoneShop = "ReinforcementStoneShop";
inline constexpr std::string_view GoldShop = "GoldShop";
} // namespace AnalyticsShopTypes

} // namespace Quellmark
