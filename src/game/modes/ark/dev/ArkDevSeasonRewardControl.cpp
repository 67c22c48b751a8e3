/*
 * Pays out a ranking reward directly from the reward table, and sets up the lobby's result panel
 * for a chosen rank. Both paths rely on TryFindRange, which maps a rank to one table row. The
 * grant path pays through the wallet commands, the box dispatcher and the cosmetic service while
 * it collects popup items, and hands that list to the popup last. The panel path sets the rank
 * override on the season service, then raises and saves the stage in the Ark record, and only then
 * opens the panel. Nothing is kept here between calls: what lasts lives in the services and the
 * saved record.
 */
#include "game/modes/ark/dev/ArkDevSeasonRewardControl.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>

namespace Quellmark::Modes {

using Data::Ark::ArkProgressData;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

namespace {

// PrepareStageForRange sets this leaf to 1 when it marks a season reward as pending.
constexpr std::string_view SeasonRewardRedDotPath = "Root/Lobby/Dungeon/Ark/SeasonReward";

// The separator is added only once the text holds something, so "A 5" and "B 2" give "A 5, B 2"
// and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

// An unbound config provider and a table without rows both come back as an empty list, so callers
// cannot tell the two apart.
std::vector<ArkRankingRewardConfig> ArkDevSeasonRewardControl::LoadRewardRanges()
{
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    return configs ? ArkRows<ArkRankingRewardConfig>(*configs) : std::vector<ArkRankingRewardConfig>{};
}

bool ArkDevSeasonRewardControl::TryFindRange(std::int32_t rank, ArkRankingRewardConfig& range)
{
    // With rows 1 to 1, 2 to 10 and 11 to 0, rank 7 fails the first row because its end is below 7
    // and stops at the second, while rank 500 reaches the third. Without a match, range keeps the
    // caller's value.
    for (const auto& row : LoadRewardRanges())
        if (row.StartRanking <= rank && (row.EndRanking == 0 || row.EndRanking >= rank))
        {
            range = row;
            return true;
        }
    return false;
}

// Rows 1 to 1, 2 to 10 and 11 to 0 read as "1위", "2~10위" and "11위 ~".
std::string ArkDevSeasonRewardControl::DescribeRange(const ArkRankingRewardConfig& range)
{
    if (range.EndRanking < 1)
        return std::to_string(range.StartRanking) + "위 ~";
    if (range.StartRanking == range.EndRanking)
        return std::to_string(range.StartRanking) + "위";
    return std::to_string(range.StartRanking) + "~" + std::to_string(range.EndRanking) + "위";
}

// The checks that can refuse the call all come before the first payment, so a false result means
// nothing was granted. No claim is recorded here, so a second call pays the same rank again.
bool ArkDevSeasonRewardControl::TryGrantRankingReward(std::int32_t rank, std::string& message)
{
    if (rank < 1)
    {
        message = "순위는 1 이상이어야 한다";
        return false;
    }
    auto wallet = MainInstaller::ResolveOrNull<ICommandService<WalletModel>>();
    auto arkWallet = MainInstaller::ResolveOrNull<ICommandService<ArkWalletModel>>();
    if (!wallet || !arkWallet)
    {
        message = "지갑 커맨드 서비스 미바인딩으로 보상을 지급할 수 없다";
        return false;
    }
    ArkRankingRewardConfig range;
    if (!TryFindRange(rank, range))
    {
        message = std::to_string(rank) + "위가 속한 보상 구간이 없다 (ArkRankingRewardData 확인)";
        return false;
    }
    std::vector<std::string> granted;
    std::vector<RewardItem> popupItems;
    // Gathers the row's four numbered column groups so that one loop can pay them in order.
    const struct
    {
        StageRewardType Type;
        std::int32_t Amount;
        std::int32_t BoxId;
    } slots[] = {{range.RewardType1, range.RewardAmount1, range.RandomBoxId1},
                 {range.RewardType2, range.RewardAmount2, range.RandomBoxId2},
                 {range.RewardType3, range.RewardAmount3, range.RandomBoxId3},
                 {range.RewardType4, range.RewardAmount4, range.RandomBoxId4}};
    for (const auto& slot : slots)
    {
        // A box id takes precedence: the slot's type is then ignored and its amount is the number
        // of boxes to open.
        if (slot.BoxId > 0)
        {
            GrantBoxSlot(slot.BoxId, slot.Amount, granted, popupItems);
            continue;
        }
        if (slot.Type == StageRewardType::None || slot.Amount <= 0)
            continue;
        // A refused grant adds neither text nor a popup item, so both report only what was paid.
        if (!WalletRewardCommandDispatcher::TryGrant(*wallet, arkWallet.get(), slot.Type, slot.Amount))
            continue;
        granted.push_back(std::string(Engine::EnumName(slot.Type).value_or("?")) + " " + std::to_string(slot.Amount));
        RewardItem item;
        item.Type = slot.Type;
        item.Amount = slot.Amount;
        popupItems.push_back(std::move(item));
    }
    // The frame may add its own item to popupItems, so this has to run before the list is moved
    // into the popup.
    const auto frameText = GrantFrame(range, popupItems);
    // This only adds a warning to the message; the slots above are already paid whatever the
    // stage.
    const auto shortfall = DescribeStageShortfall(range);
    const auto popupText = TryOpenRewardPopup(std::move(popupItems));
    // A row whose slots pay nothing still ends in true, with "재화 없음" in place of the list.
    message = DescribeRange(range) + " 보상 지급 (" + std::to_string(rank) + "위 기준) — " +
              (granted.empty() ? std::string("재화 없음") : Join(granted)) + frameText + popupText + shortfall;
    return true;
}

// The boxes open at once; the popup shows what came out of them in place of the boxes.
void ArkDevSeasonRewardControl::GrantBoxSlot(std::int32_t boxId, std::int32_t amount, std::vector<std::string>& granted,
                                             std::vector<RewardItem>& popupItems)
{
    // A box slot with an amount of 0 still opens one box.
    const auto count = std::max(amount, 1);
    std::vector<RandomBoxOpenResult> results;
    if (!WalletRewardCommandDispatcher::TryGrantRandomBox(boxId, count, results))
        return;
    granted.push_back("RandomBox " + std::to_string(boxId) + " x" + std::to_string(count));
    RewardItem box;
    box.RandomBoxId = boxId;
    box.Amount = count;
    // The builder takes an optional list, so the caller's items are moved into one and moved back
    // afterwards. An optional that comes back without a value turns into an empty list.
    std::optional<std::vector<RewardItem>> items{std::move(popupItems)};
    items->push_back(std::move(box));
    RandomBoxRewardItemBuilder::Append(items, results);
    popupItems = items ? std::move(*items) : std::vector<RewardItem>{};
}

// Ownership is granted first and is kept even when the timed effect cannot be given; the returned
// text tells how far the steps got.
std::string ArkDevSeasonRewardControl::GrantFrame(const ArkRankingRewardConfig& range,
                                                  std::vector<RewardItem>& popupItems)
{
    const auto frameId = range.RewardFrameId;
    if (frameId < 1)
        return {};
    auto cosmetics = MainInstaller::ResolveOrNull<Contracts::IProfileCosmeticService>();
    if (!cosmetics)
        return " / 테두리 미지급(IProfileCosmeticService 미바인딩)";
    cosmetics->GrantOwnership(true, frameId);
    AppendFrameItem(frameId, popupItems);
    const auto id = std::to_string(frameId);
    const auto days = range.RewardFrameDurationDays;
    if (days < 1)
        return " / 테두리 " + id + " (보유효과 무기한)";
    auto time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    if (!time)
        return " / 테두리 " + id + " (효과 기간 미부여, ITimeService 미바인딩)";
    // The term runs from the moment of the call: 7 days granted at 03-01 10:00 UTC expire at 03-08
    // 10:00 UTC.
    const auto expiry = time->DateTimeUtcNow().AddDays(days);
    if (!cosmetics->GrantFrameEffect(frameId, expiry))
        return " / 테두리 " + id + " (보유효과 없는 프레임)";
    return " / 테두리 " + id + " 효과 " + std::to_string(days) + "일 (만료 " + expiry.ToString("MM-dd HH:mm") +
           " UTC, 현재 시각 기준)";
}

void ArkDevSeasonRewardControl::AppendFrameItem(std::int32_t frameId, std::vector<RewardItem>& popupItems)
{
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    const auto frame = configs ? ArkRow<ProfileFrameConfig>(*configs, frameId) : std::nullopt;
    // Without a config row or a sprite there is no icon to show, so the popup leaves the frame out
    // although it was granted.
    if (!frame || frame->SpriteAddressable.empty())
        return;
    RewardItem item;
    item.Amount = 1;
    item.CustomIconAddressable = frame->SpriteAddressable;
    popupItems.push_back(std::move(item));
}

// With a minimum of 30, a stored stage of 29 gives the warning and 30 gives none. A minimum of 0
// or less sets no requirement.
std::string ArkDevSeasonRewardControl::DescribeStageShortfall(const ArkRankingRewardConfig& range)
{
    auto data = MainInstaller::ResolveOrNull<Tavrik::Services::IDataService>();
    if (range.MinClearStage <= 0 || !data)
        return {};
    const auto stage = DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data)->PrevSeasonMaxClearedStage;
    if (stage >= range.MinClearStage)
        return {};
    return "\n※ 이전 시즌 최대 " + std::to_string(stage) + "스테이지 < 최소 " + std::to_string(range.MinClearStage) +
           "스테이지 — 실제 수령이라면 랭킹 보상이 전부 미지급된다(치트는 강제 지급했다)";
}

std::string ArkDevSeasonRewardControl::TryOpenRewardPopup(std::vector<RewardItem> popupItems)
{
    if (popupItems.empty())
        return {};
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return " / 팝업 생략(IUiService 미바인딩)";
    RewardPopupData data;
    data.Rewards = std::move(popupItems);
    data.TitleKey = std::string(LocalizationKeys::UiArkResultRewardTitle);
    ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
    return " / 보상 팝업 표시";
}

bool ArkDevSeasonRewardControl::TrySetRankOverride(std::optional<std::int32_t> rank, std::string& message)
{
    auto season = MainInstaller::ResolveOrNull<IArkSeasonService>();
    if (!season)
    {
        message = "IArkSeasonService 미바인딩으로 순위를 강제할 수 없다";
        return false;
    }
    // An empty rank skips this check, because it stands for lifting the override rather than for a
    // rank.
    if (rank && *rank < 1)
    {
        message = "순위는 1 이상이어야 한다 (해제는 '서버 순위 따름')";
        return false;
    }
    season->SetDevPrevSeasonRankOverride(rank);
    if (!rank)
    {
        message = "순위 강제 해제. 결과 패널이 서버 응답 순위를 따른다";
        return true;
    }
    ArkRankingRewardConfig range;
    // A rank outside the table is still forced; the message only adds that its reward slots will
    // look empty.
    message = "순위 강제 = " + std::to_string(*rank) + "위" +
              (TryFindRange(*rank, range) ? " (" + DescribeRange(range) + " 구간)"
                                          : std::string(" (구간 없음 — 보상 슬롯이 비어 보인다)")) +
              ". '보상 대기 세팅' 후 아크에 재진입하면 결과 패널이 이 순위로 갱신된다";
    return true;
}

// The override is set first and stays set if a later step fails, so a false result can still leave
// the rank forced.
bool ArkDevSeasonRewardControl::TryOpenResultPanel(std::int32_t rank, std::string& message)
{
    if (!TrySetRankOverride(rank, message))
        return false;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
    {
        message = "IUiService 미바인딩으로 결과 패널을 띄울 수 없다";
        return false;
    }
    Engine::Handle<Ui::ArkLobbyPresenter> lobby;
    // A lobby presenter that the UI service does not know raises KeyNotFoundError; it is treated
    // like a closed lobby.
    try
    {
        lobby = ui->GetUi<Ui::ArkLobbyPresenter>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        lobby = {};
    }
    if (!lobby || !lobby->IsOpen())
    {
        message = "아크 로비가 열려 있지 않다. 로비에 들어간 뒤 다시 눌러라";
        return false;
    }
    // The record is changed before the panel opens, so anything the panel reads from it is already
    // adjusted.
    const auto stageText = PrepareStageForRange(rank);
    lobby->DevOpenResultPanel();
    ArkRankingRewardConfig range;
    message =
        "결과 패널 표시 (" + std::to_string(rank) + "위 / " +
        (TryFindRange(rank, range) ? DescribeRange(range) + " 구간" : std::string("구간 없음 — 보상 슬롯이 빈다")) +
        ")" + stageText;
    return true;
}

std::string ArkDevSeasonRewardControl::PrepareStageForRange(std::int32_t rank)
{
    auto data = MainInstaller::ResolveOrNull<Tavrik::Services::IDataService>();
    if (!data)
        return " / 진행 데이터 미바인딩으로 스테이지를 맞추지 못했다";
    auto progress = DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data);
    ArkRankingRewardConfig range;
    const auto minimum = TryFindRange(rank, range) ? range.MinClearStage : 0;
    // Taking the highest of the three never lowers the stored stage: bests of 12 and 8 with a
    // minimum of 20 store 20, and with a minimum of 5 they store 12.
    const auto stage = std::max({progress->MaxClearedStage, progress->PrevSeasonMaxClearedStage, minimum});
    // With no stage to reward, the record and the red dot stay untouched.
    if (stage < 1)
        return {};
    progress->PrevSeasonMaxClearedStage = stage;
    progress->HasPendingSeasonReward = true;
    // The raised stage and the pending flag are saved, so they outlast this panel.
    data->SaveData<ArkProgressData>();
    if (auto redDots = MainInstaller::ResolveOrNull<Contracts::IRedDotService>())
        redDots->SetLeafValue(std::string(SeasonRewardRedDotPath), 1);
    return " / 이전 시즌 " + std::to_string(stage) + "스테이지로 맞춤(진척도 보상 반영)";
}

std::string ArkDevSeasonRewardControl::Describe()
{
    const auto ranges = LoadRewardRanges();
    if (ranges.empty())
        return "랭킹 보상: 구간 테이블 미등록";
    const auto count = std::to_string(ranges.size());
    auto data = MainInstaller::ResolveOrNull<Tavrik::Services::IDataService>();
    if (!data)
        return "랭킹 보상: 구간 " + count + "개 / 진행 데이터 미바인딩";
    const auto stage = DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data)->PrevSeasonMaxClearedStage;
    // This default also stands when the season service is unbound, not only when no rank is
    // forced.
    std::string rankText = "서버 따름";
    if (auto season = MainInstaller::ResolveOrNull<IArkSeasonService>())
        if (const auto rank = season->DevPrevSeasonRankOverride())
            rankText = std::to_string(*rank) + "위 강제";
    return "랭킹 보상 구간 " + count + "개 / 이전 시즌 최대 " + std::to_string(stage) +
           "스테이지 / 결과 패널 순위: " + rankText +
           "\n버튼의 (N↑) 은 그 구간의 최소 클리어 스테이지다. 프로덕션은 미달이면 랭킹 보상을 전부 주지 않는다";
}

} // namespace Quellmark::Modes
