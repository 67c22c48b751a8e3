/*
 * Fills the bounty panel and keeps it in step with the bounty service. The presenter turns the
 * service's rows into button data, the panel view clones one button per row, and a tap travels
 * back from the button through a callback to the service. Changes return as broker messages, which
 * either rebuild the row or refresh its grey states. Rows, buttons, icons and summon states are
 * matched by index, so they must keep the same order. Icons load separately and arrive after the
 * buttons are already up. Initialize and Cleanup form a pair guarded by one flag.
 */
#include "game/ui/battle/bounty/BountyPanel.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/bounty/BountyPopups.h"
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Registration happens while these constants are constructed, so nothing else in the file refers
// to them.
const Engine::TemplateClassRegistrar<BountyButtonView> buttonRegistrar{"BountyButtonView"};
const Tavrik::UiService::PartRegistrar<BountyPanelPresenter> panelRegistrar{"BountyPanelPresenter"};

} // namespace

// Any reward type other than Gas is shown as Mineral, so a new type needs its own case here before
// it gets an icon of its own.
ResourceIconType RewardIconOf(const BountyConfig& row)
{
    return row.RewardType == WaveRewardType::Gas ? ResourceIconType::Gas : ResourceIconType::Mineral;
}

// A button.

BountyButtonView::BountyButtonView(const BountyButtonView& other)
    : TemplateBound(other)
    , _button(other._button)
    , _iconImage(other._iconImage)
    , _healthText(other._healthText)
    , _rewardText(other._rewardText)
    , _backgroundImage(other._backgroundImage)
    , _unavailableFaceImage(other._unavailableFaceImage)
{}

// Required references are used below without a check, while the optional ones are tested before
// each use. Moving an entry from Required to Optional therefore means adding tests where the field
// is used.
void BountyButtonView::DescribeReferences(Engine::ReferenceList<BountyButtonView>& list)
{
    list.Required("button", &BountyButtonView::_button);
    list.Required("iconImage", &BountyButtonView::_iconImage);
    list.Optional("healthText", &BountyButtonView::_healthText);
    list.Optional("rewardText", &BountyButtonView::_rewardText);
    list.Optional("backgroundImage", &BountyButtonView::_backgroundImage);
    list.Optional("unavailableFaceImage", &BountyButtonView::_unavailableFaceImage);
}

void BountyButtonView::Initialize(const BountyButtonData& data, Engine::Callback<void(std::int32_t)> onClicked)
{
    // Removing the listener first lets Initialize run again on the same button without adding it
    // twice, which would turn one tap into two calls.
    _button->RemoveListener({this, &BountyButtonView::HandleClick});
    _onClicked = std::move(onClicked);
    _bountyId = data.BountyId;
    if (_healthText)
        _healthText->SetText(ResourceTextFormatter::Format(ResourceIconType::Health, data.EnemyHp));
    if (_rewardText)
        _rewardText->SetText(ResourceTextFormatter::Format(data.RewardIcon, data.RewardAmount));
    SetSummonable(data.CanSummon);
    _button->AddListener({this, &BountyButtonView::HandleClick});
}

// Changes the look alone: the button's interactable state is left as it is, so a grey button still
// reports taps. The grey tint is 171 / 255, about 0.67 in each colour channel, and the grey face
// is active exactly when the tint is grey.
void BountyButtonView::SetSummonable(bool canSummon)
{
    _summonable = canSummon;
    const Engine::Color tint = canSummon ? SummonableColor : UnavailableColor;
    if (_backgroundImage)
        _backgroundImage->SetColor(tint);
    _iconImage->SetColor(tint);
    if (_unavailableFaceImage)
        _unavailableFaceImage->Owner().SetActive(!canSummon);
}

void BountyButtonView::SetIcon(const std::shared_ptr<Engine::Sprite>& sprite)
{
    // A null sprite leaves the current picture in place instead of blanking the icon.
    if (sprite)
        _iconImage->SetSprite(sprite);
}

void BountyButtonView::Cleanup()
{
    // The listener goes before the callback is emptied, so no tap can arrive at an empty callback.
    _button->RemoveListener({this, &BountyButtonView::HandleClick});
    _onClicked = {};
}

void BountyButtonView::HandleClick()
{
    // Called through a copy, because what the call sets off may reach Cleanup, which empties
    // _onClicked while the call is still running.
    const auto callback = _onClicked;
    callback(_bountyId);
}

// The list.

BountyPanelView::BountyPanelView(const BountyPanelView& other)
    : TemplateBound(other)
    , _buttonContainer(other._buttonContainer)
    , _buttonTemplate(other._buttonTemplate)
{}

void BountyPanelView::DescribeReferences(Engine::ReferenceList<BountyPanelView>& list)
{
    list.Required("buttonContainer", &BountyPanelView::_buttonContainer);
    list.Required("buttonTemplate", &BountyPanelView::_buttonTemplate);
}

void BountyPanelView::BuildButtons(const std::vector<BountyButtonData>& data,
                                   const Engine::Callback<void(std::int32_t)>& onClicked)
{
    // Old buttons go first, since the loop below only appends; without this a rebuild would leave
    // two rows in the container.
    ClearButtons();
    // One row, centred in the container, in list order.
    const float count = static_cast<float>(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        const auto& entry = data[i];
        auto object = Engine::SceneObject::Clone(_buttonTemplate->OwnerHandle(), _buttonContainer);
        if (auto rect = object->GetComponent<Engine::Ui::RectTransform>())
        {
            // Offsets are counted from the middle of the row. With buttons 100 wide the step is
            // 120, so three buttons sit at -120, 0 and 120, and two sit at -60 and 60. The float
            // division by 2 is what gives the half steps for an even count.
            const float step = rect->SizeDelta().X + ButtonGap;
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({(static_cast<float>(i) - (count - 1) / 2) * step, 0});
        }
        // The tutorial points at the first bounty on offer.
        if (i == 0)
            object->AddComponent<TutorialTargetMarker>()->SetTargetId(Contracts::TutorialTargetId::Bounty_FirstSlot);
        object->SetActive(true);
        // The template handle is itself a BountyButtonView, so its clone has one too and the
        // result is used without a check.
        auto button = object->GetComponent<BountyButtonView>();
        button->Initialize(entry, onClicked);
        _buttons.push_back(button);
    }
}

// Cleans up and destroys the buttons that still exist, skips empty handles, and then drops all the
// handles. Calling it with no buttons does nothing.
void BountyPanelView::ClearButtons()
{
    for (auto& button : _buttons)
        if (button)
        {
            button->Cleanup();
            button->Owner().Destroy();
        }
    _buttons.clear();
}

std::optional<Engine::Rect> BountyPanelView::FirstButtonRect() const
{
    if (_buttons.empty() || !_buttons.front())
        return std::nullopt;
    const auto rect = _buttons.front()->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return std::nullopt;
    // Corners 0 and 2 lie diagonally opposite each other and serve as the minimum and maximum of
    // the rectangle.
    const auto corners = rect->WorldCorners();
    return Engine::Rect::FromMinMax({corners[0].X, corners[0].Y}, {corners[2].X, corners[2].Y});
}

void BountyPanelView::UpdateIcons(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites)
{
    // Stops at the shorter of the two lists, and an entry without a sprite keeps the icon its
    // button already has.
    for (std::size_t i = 0; i < _buttons.size() && i < sprites.size(); ++i)
        if (_buttons[i] && sprites[i])
            _buttons[i]->SetIcon(sprites[i]);
}

void BountyPanelView::UpdateSummonStates(const std::vector<bool>& states)
{
    for (std::size_t i = 0; i < _buttons.size() && i < states.size(); ++i)
        if (_buttons[i])
            _buttons[i]->SetSummonable(states[i]);
}

// The presenter.

BountyPanelPresenter::BountyPanelPresenter(const BountyPanelPresenter& other)
    : TemplateBound(other)
{}

// The constructor and destructor are defined here because the header only forward-declares
// SpriteHandleScope, and a unique_ptr needs the complete type to delete it.
BountyPanelPresenter::BountyPanelPresenter() = default;
BountyPanelPresenter::~BountyPanelPresenter() = default;

void BountyPanelPresenter::OnDestroy()
{
    Cleanup();
}

void BountyPanelPresenter::Initialize()
{
    if (_initialized)
        return;
    // A run without bounties has no service, and the panel stays empty.
    auto bounty = MainInstaller::TryResolve<Contracts::IBountyService>();
    // Both the lookup result and the pointer in it are tested. Returning before the flag is set
    // means a later call can try again, and Cleanup has nothing to undo.
    if (!bounty || !*bounty)
        return;
    _initialized = true;
    _bountyService = *bounty;
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _sprites = std::make_unique<SpriteHandleScope>(MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog());

    // The order matters: the icon load reads the rows and fills the buttons made here, and the
    // subscriptions come last so that no handler runs before the rows, buttons and services are in
    // place.
    RebuildPanel();
    _iconLoading.emplace();
    LoadAllIconsAsync(_iconLoading->Token());

    _messageBroker->Subscribe<BountyUnlockedMessage>({this, &BountyPanelPresenter::OnBountyUnlocked});
    _messageBroker->Subscribe<BountySummonedMessage>({this, &BountyPanelPresenter::OnBountySummoned});
    _messageBroker->Subscribe<BountyEnemyDiedMessage>({this, &BountyPanelPresenter::OnBountyEnemyDied});
    _messageBroker->Subscribe<BountyCooldownReadyMessage>({this, &BountyPanelPresenter::OnBountyCooldownReady});
}

// Undoes Initialize and does nothing on a second call, so an explicit Cleanup followed by
// OnDestroy is fine. The icon load is cancelled before the sprite scope it uses is disposed. The
// view is fetched through LiveView and tested, as it may already be gone. Initialize can be called
// again afterwards.
void BountyPanelPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    if (_iconLoading)
        _iconLoading->Cancel();
    _iconLoading.reset();
    _messageBroker->Unsubscribe<BountyUnlockedMessage>(this);
    _messageBroker->Unsubscribe<BountySummonedMessage>(this);
    _messageBroker->Unsubscribe<BountyEnemyDiedMessage>(this);
    _messageBroker->Unsubscribe<BountyCooldownReadyMessage>(this);
    if (auto* view = LiveView())
        view->ClearButtons();
    _bounties.clear();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

BountyButtonData BountyPanelPresenter::ButtonDataOf(const BountyConfig& row) const
{
    const auto enemy = _configs->TryGetConfig<EnemyConfig>(row.EnemyConfigId);
    return {.BountyId = row.Id,
            .EnemyHp = enemy ? enemy->BaseHp : 0,
            .RewardIcon = RewardIconOf(row),
            .RewardAmount = row.RewardAmount,
            .CanSummon = _bountyService->IsBountyUnlocked(row.Id) && _bountyService->IsSummonReady()};
}

// Takes a fresh copy of the rows, which ends the life of any pointer from FindRow, and empties the
// icon list at the new size. The new buttons show the template's picture until an icon load
// finishes.
void BountyPanelPresenter::RebuildPanel()
{
    _bounties = _bountyService->GetAllBounties();
    _icons.assign(_bounties.size(), nullptr);
    std::vector<BountyButtonData> data;
    data.reserve(_bounties.size());
    for (const auto& row : _bounties)
        data.push_back(ButtonDataOf(row));
    View().BuildButtons(data, {this, &BountyPanelPresenter::OnBountyClicked});
}

void BountyPanelPresenter::RefreshSummonStates()
{
    std::vector<bool> states;
    states.reserve(_bounties.size());
    // The same condition as in ButtonDataOf; the two must change together, or a button would look
    // different after a refresh than after a rebuild.
    for (const auto& row : _bounties)
        states.push_back(_bountyService->IsBountyUnlocked(row.Id) && _bountyService->IsSummonReady());
    View().UpdateSummonStates(states);
}

Engine::Task<> BountyPanelPresenter::LoadAllIconsAsync(Engine::CancellationToken token)
{
    try
    {
        std::vector<std::string> addresses;
        std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
        for (const auto& row : _bounties)
        {
            // One address is kept per row, even an empty one that is not loaded, so that index i
            // still means the same row when the sprites are read back. With three rows and an
            // empty second address there are three addresses but two loads.
            addresses.push_back(_bountyService->IsBountyUnlocked(row.Id) ? row.IconAddressable
                                                                         : std::string(LockedIconAddress));
            if (!addresses.back().empty())
                loads.push_back(_sprites->LoadAsync(addresses.back(), token));
        }
        co_await Engine::WhenAll(loads);
        // Cleanup may have run during the wait and reset the sprite scope, so this is checked
        // before the scope and the view are used.
        if (!IsAlive() || token.IsCancellationRequested() || !_sprites)
            co_return;
        _icons.assign(_bounties.size(), nullptr);
        for (std::size_t i = 0; i < addresses.size() && i < _icons.size(); ++i)
            _icons[i] = _sprites->TryGet(addresses[i]);
        View().UpdateIcons(_icons);
    }
    catch (const Engine::CancelledError&)
    {
        // The panel closed or rebuilt meanwhile; what was loaded goes with its scope.
    }
}

// The pointer leads into _bounties and lasts until the next rebuild or Cleanup. Both callers
// finish with it before their first co_await; keep it that way, or copy the row.
const BountyConfig* BountyPanelPresenter::FindRow(std::int32_t bountyId) const
{
    for (const auto& row : _bounties)
        if (row.Id == bountyId)
            return &row;
    return nullptr;
}

void BountyPanelPresenter::OnBountyUnlocked(const BountyUnlockedMessage&)
{
    // A refresh of the grey states would not be enough, because unlocking also changes the row's
    // icon address from the lock to its own.
    RebuildPanel();
    if (_iconLoading)
        LoadAllIconsAsync(_iconLoading->Token());
}

void BountyPanelPresenter::OnBountySummoned(const BountySummonedMessage& message)
{
    // Readiness is asked of the service as a whole and not per bounty, so one summon can turn the
    // entire row grey.
    RefreshSummonStates();
    ShowSummonedPopupAsync(message.BountyId);
}

void BountyPanelPresenter::OnBountyCooldownReady(const BountyCooldownReadyMessage&)
{
    RefreshSummonStates();
}

void BountyPanelPresenter::OnBountyEnemyDied(const BountyEnemyDiedMessage& message)
{
    // The amount comes from the message and not from the row, so the toast shows what the message
    // reports.
    ShowDefeatedToastAsync(message.BountyId, message.RewardAmount);
}

void BountyPanelPresenter::OnBountyClicked(std::int32_t bountyId)
{
    // Nothing on the panel changes here; the buttons follow when the service's messages arrive.
    _bountyService->TrySummon(bountyId);
}

Engine::Task<> BountyPanelPresenter::ShowSummonedPopupAsync(std::int32_t bountyId)
{
    const auto* row = FindRow(bountyId);
    if (!row)
        co_return;
    const auto enemy = _configs->TryGetConfig<EnemyConfig>(row->EnemyConfigId);
    if (!enemy)
        co_return;
    BountySummonedPopupData data{.MonsterIcon = _sprites ? _sprites->TryGet(row->IconAddressable) : nullptr,
                                 .MonsterName = _localization->Get(enemy->NameKey),
                                 .RewardIcon = RewardIconOf(*row),
                                 .RewardAmount = row->RewardAmount};
    // The local copy keeps the UI service alive across the wait, even if this presenter and its
    // own pointer are gone by then.
    auto ui = _uiService;
    co_await ui->OpenUiAsync<BountySummonedPopupPresenter>(std::move(data));
}

Engine::Task<> BountyPanelPresenter::ShowDefeatedToastAsync(std::int32_t bountyId, std::int32_t rewardAmount)
{
    const auto* row = FindRow(bountyId);
    if (!row)
        co_return;
    // Unlike the summon popup, the toast shows no monster name, so a missing enemy row does not
    // stop it.
    BountyDefeatedToastData data{.MonsterIcon = _sprites ? _sprites->TryGet(row->IconAddressable) : nullptr,
                                 .RewardIcon = RewardIconOf(*row),
                                 .RewardAmount = rewardAmount};
    auto ui = _uiService;
    co_await ui->OpenUiAsync<BountyDefeatedToastPresenter>(std::move(data));
}

} // namespace Quellmark::Ui
