#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/ranking/ArkRankingPopupView.h"
#include "game/server/wire/ArkRecords.h"
#include "game/ui/kit/ranking/ProfileAddressLookup.h"
#include "game/ui/kit/ranking/RankingRowView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {
namespace Contracts {
class IArkProgressService;
} // namespace Contracts
namespace Modes {
class IArkCardService;
class IArkSeasonService;
class IArkServerGateway;
class IArkStatService;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

struct ArkRankingPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkRankingPopupData> Declared{"Quellmark.Ui",
                                                                                     "ArkRankingPopupData"};
    // The board of the season that has just ended, as the season's entry brought it, with no request.
    bool UsePreviousSeason = false;
    // The reward tab alone: no tab bar and no board.
    bool RewardOnly = false;
};

// The Ark season's leaderboard: the board, every row of the answer under the headers of the rank
// ranges, with the player's own row pinned beside it; and the rewards of every rank range, the
// player's range tagged. The current board is asked of the server at each opening; an answer that
// comes after the popup was closed, or opened again, is dropped.
class ArkRankingPopupPresenter final : public Tavrik::UiService::ViewPresenter<ArkRankingPopupView, ArkRankingPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRankingPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "ArkRankingPopupPresenter"};
    static constexpr std::string_view LogTag = "[Ark]";

    void OnBoardTabClicked();
    void OnRewardTabClicked();
    void OnCloseClicked();
    void OpenFrameDescription(std::int32_t frameId);

protected:
    void OnInitialized() override;
    void OnOpened() override;

private:
    void ResolveServices();
    Engine::Task<> LoadBoardAsync();
    void ShowRanking(const Server::ArkRankingResponse* ranking);
    RankingRowData RowOf(const Server::ArkRankingItem& item) const;
    RankingRowData MyRow(std::int32_t ownRank) const;
    void BuildRewardRows(std::int32_t ownRank);
    std::string ElapsedText(const std::string& updatedAt) const;
    std::string Text(std::string_view key) const;
    std::string Text(std::string_view key, std::int64_t value) const;
    std::string Text(std::string_view key, std::int64_t first, std::int64_t second) const;
    template <typename Row>
    std::vector<Row> Rows() const;

    Modes::IArkSeasonService* _seasonService = nullptr;
    Modes::IArkServerGateway* _serverGateway = nullptr;
    ILocalizationService* _localization = nullptr;
    Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    Contracts::IArkProgressService* _progressService = nullptr;
    Modes::IArkStatService* _statService = nullptr;
    Modes::IArkCardService* _cardService = nullptr;
    Contracts::IProfileCosmeticService* _cosmetics = nullptr;
    Tavrik::Services::ITimeService* _timeService = nullptr;
    ProfileAddressLookup _profileLookup;
    bool _profileLookupsBuilt = false;
    // Counts the openings: the answer of an earlier one is not shown.
    std::uint64_t _opening = 0;
};

} // namespace Quellmark::Ui
