#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/server/wire/LuckyMinionRecords.h"
#include "game/ui/kit/ranking/ProfileAddressLookup.h"
#include "game/ui/kit/ranking/RankingRowView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class ILuckyMinionEventService;
} // namespace Quellmark

namespace Quellmark::Ui {

// One win of the record list, a row of the kit's ranking rows without a rank: the winner's picture in
// its frame and name (the row's own pictures stand for a win that names none), and beside them the
// level, the spins it took, how long ago, the premium badge and the reward.
class LuckyMinionRecordCellView final : public Engine::TemplateBound<LuckyMinionRecordCellView, RankingRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionRecordCellView>& list);

    const Engine::Handle<CurrencyIconView>& RewardIcon() const { return _rewardIcon; }
    void SetProfile(const std::string& nickname, const std::string& levelText);
    // Two loads into the row's slots "icon" and "frame", not awaited.
    void SetProfileSprites(const std::string& iconAddress, const std::string& frameAddress);
    void SetSelectCount(const std::string& text);
    void SetTime(const std::string& text);
    void SetReward(StageRewardType type, std::int32_t amount);
    void SetRandomBoxReward(std::int32_t randomBoxId, std::int32_t amount);
    void HideReward();
    void SetPremiumBadge(bool isPremium);

private:
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _selectCountText;
    Engine::Handle<Engine::Ui::Label> _timeText;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::SceneObject> _premiumBadge;
};

class LuckyMinionRecordPopupView final : public Engine::TemplateBound<LuckyMinionRecordPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionRecordPopupView> Declared{
        "Quellmark.Ui", "LuckyMinionRecordPopupView"};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionRecordPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    void ClearCells();
    void SetEmptyVisible(bool visible);
    // None without the template or the container.
    Engine::Handle<LuckyMinionRecordCellView> CreateCell(std::size_t index);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _cellContent;
    Engine::Handle<LuckyMinionRecordCellView> _cellPrefab;
    Engine::Handle<Engine::SceneObject> _emptyStateRoot;
};

// The season's notable wins of every player, newest first, as the server keeps them: shown at once from
// the last list received, and again once the server answers the refresh that every opening asks for.
class LuckyMinionRecordPopupPresenter final : public Tavrik::UiService::ViewPresenter<LuckyMinionRecordPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionRecordPopupPresenter> Declared{
        "Quellmark.Ui", "LuckyMinionRecordPopupPresenter"};

    // How long ago `createdAt` was: days, else hours, else minutes, else just now; unreadable text as it is.
    static std::string FormatElapsed(const std::string& createdAt, Engine::DateTime nowUtc,
                                     const ILocalizationService& localization);
    // The reward kind that a record's item id names: a member's name only, never a number.
    static std::optional<StageRewardType> RewardKindOf(std::string_view itemId);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void BuildList(const std::vector<Server::LuckyminionRecordData>& records);
    Engine::Task<> RefreshAsync();

    ILuckyMinionEventService* _luckyMinionService = nullptr;
    const ILocalizationService* _localizationService = nullptr;
    std::shared_ptr<Tavrik::Services::ITimeService> _timeService;
    ProfileAddressLookup _profileLookup;
};

} // namespace Quellmark::Ui
