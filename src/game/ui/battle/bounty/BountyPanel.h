#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/ui/kit/ResourceTextFormatter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

namespace Contracts {
class IBountyService;
}
class SpriteHandleScope;
struct BountyCooldownReadyMessage;
struct BountyEnemyDiedMessage;
struct BountySummonedMessage;
struct BountyUnlockedMessage;

namespace Ui {

// What one bounty button shows.
struct BountyButtonData
{
    std::int32_t BountyId = 0;
    // The enemy row's own health, before the stage's multiplier; 0 without the row.
    std::int32_t EnemyHp = 0;
    ResourceIconType RewardIcon = ResourceIconType::Mineral;
    std::int32_t RewardAmount = 0;
    bool CanSummon = false;
};

// A bounty in the panel: its icon (or the lock), the enemy's health and the reward. Grey while it
// cannot be summoned (its well and icon tinted, its face turned grey), and still tappable, so that the
// service can say why not.
class BountyButtonView final : public Engine::TemplateBound<BountyButtonView>
{
public:
    static constexpr Engine::Color SummonableColor{1, 1, 1, 1};
    static constexpr Engine::Color UnavailableColor{171 / 255.0f, 171 / 255.0f, 171 / 255.0f, 1};

    BountyButtonView() = default;
    BountyButtonView(const BountyButtonView& other);

    static void DescribeReferences(Engine::ReferenceList<BountyButtonView>& list);

    void Initialize(const BountyButtonData& data, Engine::Callback<void(std::int32_t)> onClicked);
    void SetSummonable(bool canSummon);
    void SetIcon(const std::shared_ptr<Engine::Sprite>& sprite);
    void Cleanup();

    std::int32_t BountyId() const { return _bountyId; }
    bool IsSummonable() const { return _summonable; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

private:
    void HandleClick();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _healthText;
    Engine::Handle<Engine::Ui::Label> _rewardText;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    // The grey face laid over the button's own while it cannot be summoned.
    Engine::Handle<Engine::Ui::Image> _unavailableFaceImage;
    Engine::Callback<void(std::int32_t)> _onClicked;
    std::int32_t _bountyId = 0;
    bool _summonable = false;
};

// The panel's list of bounty buttons, made from the button template under the container.
class BountyPanelView final : public Engine::TemplateBound<BountyPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BountyPanelView> Declared{"Quellmark.Ui", "BountyPanelView"};

    static constexpr float ButtonGap = 20.0f;

    BountyPanelView() = default;
    BountyPanelView(const BountyPanelView& other);

    static void DescribeReferences(Engine::ReferenceList<BountyPanelView>& list);

    void BuildButtons(const std::vector<BountyButtonData>& data, const Engine::Callback<void(std::int32_t)>& onClicked);
    void ClearButtons();
    void UpdateIcons(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites);
    void UpdateSummonStates(const std::vector<bool>& states);
    const std::vector<Engine::Handle<BountyButtonView>>& Buttons() const { return _buttons; }
    // The first button's rectangle on the screen, in canvas units; none without buttons.
    std::optional<Engine::Rect> FirstButtonRect() const;

private:
    Engine::Handle<Engine::SceneObject> _buttonContainer;
    Engine::Handle<BountyButtonView> _buttonTemplate;
    std::vector<Engine::Handle<BountyButtonView>> _buttons;
};

// The action bar's bounty panel: lists every bounty, forwards a tap to the bounty service, and shows
// the summon popup and the defeat toast. Every rule lives in the service.
class BountyPanelPresenter final
    : public Engine::TemplateBound<BountyPanelPresenter, Tavrik::UiService::ViewPart<BountyPanelView>>
{
public:
    static constexpr std::string_view LockedIconAddress = "icon_bounty_locked";

    BountyPanelPresenter();
    BountyPanelPresenter(const BountyPanelPresenter& other);
    ~BountyPanelPresenter() override;

    void Initialize();
    void Cleanup();

protected:
    void OnDestroy() override;

private:
    void RebuildPanel();
    BountyButtonData ButtonDataOf(const BountyConfig& row) const;
    void RefreshSummonStates();
    Engine::Task<> LoadAllIconsAsync(Engine::CancellationToken token);
    const BountyConfig* FindRow(std::int32_t bountyId) const;
    Engine::Task<> ShowSummonedPopupAsync(std::int32_t bountyId);
    Engine::Task<> ShowDefeatedToastAsync(std::int32_t bountyId, std::int32_t rewardAmount);

    void OnBountyUnlocked(const BountyUnlockedMessage& message);
    void OnBountySummoned(const BountySummonedMessage& message);
    void OnBountyEnemyDied(const BountyEnemyDiedMessage& message);
    void OnBountyCooldownReady(const BountyCooldownReadyMessage& message);
    void OnBountyClicked(std::int32_t bountyId);

    std::shared_ptr<Contracts::IBountyService> _bountyService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<ILocalizationService> _localization;
    std::optional<Engine::CancellationSource> _iconLoading;
    std::vector<BountyConfig> _bounties;
    std::vector<std::shared_ptr<Engine::Sprite>> _icons;
    std::unique_ptr<SpriteHandleScope> _sprites;
    bool _initialized = false;
};

// The reward icon of a bounty row.
ResourceIconType RewardIconOf(const BountyConfig& row);

} // namespace Ui
} // namespace Quellmark
