#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
class ScrollView;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class LocalizedTextView;
namespace Contracts {
class ILuckyMinionQuestService;
struct LuckyMinionQuestSnapshot;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

// One quest of the event: what it asks with its goal, the progress toward it, the tickets it pays and
// its claim, or the claimed badge. Its two texts are keys that the labels show in the current language,
// again whenever the language changes.
class LuckyMinionQuestCellView final : public Engine::TemplateBound<LuckyMinionQuestCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionQuestCellView>& list);

    std::int32_t QuestId() const { return _questId; }
    const Engine::Handle<CurrencyIconView>& RewardIcon() const { return _rewardIcon; }
    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    void Bind(const Contracts::LuckyMinionQuestSnapshot& snapshot);
    static std::string_view ResolveButtonKey(bool claimed, bool canClaim);

private:
    // The label's localized text, made on first need.
    static Engine::Handle<LocalizedTextView> LocalizedOn(const Engine::Handle<Engine::Ui::Label>& label);

    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::Slider> _progressBar;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Label> _claimButtonLabel;
    Engine::Handle<Engine::SceneObject> _claimedBadge;
    std::int32_t _questId = 0;
};

class LuckyMinionQuestPopupView final : public Engine::TemplateBound<LuckyMinionQuestPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionQuestPopupView> Declared{"Quellmark.Ui",
                                                                                           "LuckyMinionQuestPopupView"};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionQuestPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<Engine::Ui::Button>& ClaimAllButton() const { return _claimAllButton; }
    const Engine::Handle<Engine::SceneObject>& QuestListContent() const { return _questListContent; }
    const Engine::Handle<LuckyMinionQuestCellView>& QuestCellPrefab() const { return _questCellPrefab; }
    void SetClaimAllInteractable(bool interactable);
    void ResetScrollToTop();

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _claimAllButton;
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    Engine::Handle<Engine::SceneObject> _questListContent;
    Engine::Handle<LuckyMinionQuestCellView> _questCellPrefab;
};

// The event's quests, the claimable first, then those in progress, then the claimed, each group by id;
// a claim, or the claim of all, shows the tickets it paid.
class LuckyMinionQuestPopupPresenter final : public Tavrik::UiService::ViewPresenter<LuckyMinionQuestPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionQuestPopupPresenter> Declared{
        "Quellmark.Ui", "LuckyMinionQuestPopupPresenter"};

    // Claimable 0, in progress 1, claimed 2.
    static std::int32_t GetSortOrder(const Contracts::LuckyMinionQuestSnapshot& quest);
    // By state rank, equal ranks by quest id.
    static bool CompareByState(const Contracts::LuckyMinionQuestSnapshot& a,
                               const Contracts::LuckyMinionQuestSnapshot& b);
    static std::vector<Contracts::LuckyMinionQuestSnapshot>
    SortForDisplay(std::vector<Contracts::LuckyMinionQuestSnapshot> quests);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnClaimAllClicked();
    void OnCellClaimClicked(std::int32_t questId);
    void BuildList();
    void ClearCells();
    void ShowReward(std::int32_t tickets);

    Contracts::ILuckyMinionQuestService* _questService = nullptr;
    std::vector<Engine::Handle<LuckyMinionQuestCellView>> _cells;
};

} // namespace Quellmark::Ui
