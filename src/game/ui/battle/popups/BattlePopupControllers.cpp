/*
 * Turns two battle events into popups: a change of the session's wave index may open the reward
 * banner, and a boss message opens the warning. Each controller subscribes in its constructor and
 * unsubscribes in Dispose, which the destructor also calls and which does its work once. The wave
 * path runs straight through to the open call. The boss path may first wait for a portrait, so
 * what it needs lives in a context that the coroutine co-owns.
 */
#include "game/ui/battle/popups/BattlePopupControllers.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/popups/BossSpawnedPopup.h"
#include "game/ui/battle/popups/WaveStartPopup.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Scans the rows in order and returns a copy of the first one that matches both stage and wave, so
// duplicates after it are ignored. No match gives an empty result.
std::optional<WaveConfig> TryFindWaveConfig(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                            std::int32_t stageId, std::int32_t waveIndex)
{
    for (const auto& row : configs.GetConfigsList<WaveConfig>())
        if (row.StageId == stageId && row.WaveIndex == waveIndex)
            return row;
    return std::nullopt;
}

} // namespace

WaveStartPopupController::WaveStartPopupController(Tavrik::DataExtensions::IConfigsProvider& configs,
                                                   IGameSessionModel& session, Tavrik::UiService::IUiService& ui)
    : _configs(configs)
    , _session(session)
    , _ui(ui)
{
    _session.Wave().CurrentWaveIndex.Observe({this, &WaveStartPopupController::OnWaveChanged});
}

WaveStartPopupController::~WaveStartPopupController()
{
    Dispose();
}

void WaveStartPopupController::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Takes the same object and method pair that the constructor passed to Observe.
    _session.Wave().CurrentWaveIndex.StopObserving({this, &WaveStartPopupController::OnWaveChanged});
    // The battle's announcements end with its HUD: none stays over the all-clear or the result.
    if (_ui.IsVisible<WaveStartPopupPresenter>())
        _ui.CloseUi<WaveStartPopupPresenter>(true);
}

void WaveStartPopupController::OnWaveChanged(const std::int32_t& previous, const std::int32_t& current)
{
    // Index 0 or below is not a wave to announce: a change from 3 to 0 stops here, while 0 to 1
    // goes on to the lookup.
    if (previous == current || current <= 0 || _disposed)
        return;
    const auto row = TryFindWaveConfig(_configs, _session.Wave().CurrentStageId.Value(), current);
    // This return comes before the close below, so a wave without a reward leaves a banner already
    // on screen to run out its time.
    if (!row || row->RewardType == WaveRewardType::None || row->RewardAmount <= 0)
        return;
    if (_ui.IsVisible<WaveStartPopupPresenter>())
        _ui.CloseUi<WaveStartPopupPresenter>(false);
    // Reward types other than Gas get the mineral icon; None has already been turned away above.
    _ui.OpenUiAsync<WaveStartPopupPresenter>(WaveStartPopupData{
        .WaveIndex = current,
        .RewardIcon = row->RewardType == WaveRewardType::Gas ? ResourceIconType::Gas : ResourceIconType::Mineral,
        .RewardAmount = row->RewardAmount});
}

// What a boss warning that is still loading its portrait needs, kept apart from the controller so
// that the load can finish after the controller is gone.
struct BossShowContext
{
    // Both pointers are borrowed, so the two services must stay alive as long as a load may still
    // resume.
    Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
    Tavrik::UiService::IUiService* Ui = nullptr;
    std::shared_ptr<ILocalizationService> Localization;
    // Stays null when there is no asset catalogue; the warning then opens without a portrait.
    std::unique_ptr<SpriteHandleScope> Sprites;
    Engine::CancellationSource Cancellation;
    bool Disposed = false;
};

BossSpawnPopupController::BossSpawnPopupController(Tavrik::DataExtensions::IConfigsProvider& configs,
                                                   Tavrik::Services::IMessageBrokerService& broker,
                                                   Tavrik::UiService::IUiService& ui)
    : _configs(configs)
    , _broker(broker)
    , _ui(ui)
    , _context(std::make_shared<BossShowContext>())
{
    _context->Configs = &_configs;
    _context->Ui = &_ui;
    _context->Localization = MainInstaller::Resolve<ILocalizationService>();
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _context->Sprites = std::make_unique<SpriteHandleScope>((*access)->Catalog());
    // Subscribing comes last, so a boss message finds the context already filled.
    _broker.Subscribe<BossSpawnedMessage>({this, &BossSpawnPopupController::OnBossSpawned});
}

BossSpawnPopupController::~BossSpawnPopupController()
{
    _lifetime.End();
    Dispose();
}

void BossSpawnPopupController::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // The flag and the cancellation are how a suspended ShowAsync learns that it must not open
    // anything, since it cannot look at the controller.
    _context->Disposed = true;
    _broker.Unsubscribe<BossSpawnedMessage>(this);
    _context->Cancellation.Cancel();
    // The warning closes before the scope that its portrait was loaded through is disposed.
    if (_ui.IsVisible<BossSpawnedPopupPresenter>())
        _ui.CloseUi<BossSpawnedPopupPresenter>(true);
    if (_context->Sprites)
        _context->Sprites->Dispose();
}

void BossSpawnPopupController::OnBossSpawned(const BossSpawnedMessage& message)
{
    // The task is not awaited here. Passing the shared pointer by value gives the coroutine its
    // own share of the context.
    if (!_disposed)
        ShowAsync(_context, message.EnemyConfigId);
}

// Static on purpose of lifetime: it works only through its by-value parameters, which the
// coroutine frame keeps across suspension, and so does not touch a controller that may be gone.
Engine::Task<> BossSpawnPopupController::ShowAsync(std::shared_ptr<BossShowContext> context, std::int32_t enemyConfigId)
{
    const auto row = context->Configs->TryGetConfig<EnemyConfig>(enemyConfigId);
    if (!row)
        co_return;
    std::shared_ptr<Engine::Sprite> portrait;
    // With no address or no sprite scope the load is skipped, the portrait stays null and the view
    // hides its image.
    if (!row->IconAddressable.empty() && context->Sprites)
    {
        try
        {
            portrait = co_await context->Sprites->LoadAsync(row->IconAddressable, context->Cancellation.Token());
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
        // A load can still finish normally although Dispose ran while it was pending, so the catch
        // above is not enough to stop the warning from opening.
        if (context->Cancellation.IsCancellationRequested() || context->Disposed)
            co_return;
    }
    co_await context->Ui->OpenUiAsync<BossSpawnedPopupPresenter>(
        BossSpawnedPopupData{.MonsterIcon = std::move(portrait),
                             .MonsterName = context->Localization->Get(row->NameKey),
                             .WarningLabel = context->Localization->Get(BossSpawnedPopupView::TitleLabelKey)});
}

} // namespace Quellmark::Ui
