/*
 * Runs the damage ranking overlay, where a button opens a panel that lists skills or units by
 * damage. The first OnEnable calls Bind, which hooks the buttons, picks the ranking from the run's
 * rules, sets the texts and places the button and panel. Update then calls Tick at a fixed
 * interval, and Tick goes on to Refresh only while the panel is open. Refresh sorts a new snapshot
 * and gives the section functions that turn config ids into sprites. The sprites are requested on
 * demand through a scope that OnDestroy disposes.
 */
#include "game/ui/battle/dps/DpsOverlayController.h"

#include "engine/async/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/stats/IDpsTrackingService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/SkillId.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/dps/DpsOverlaySectionView.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Engine::TemplateClassRegistrar<DpsOverlayController> registrar{"DpsOverlayController"};

} // namespace

void DpsOverlayController::DescribeReferences(Engine::ReferenceList<DpsOverlayController>& list)
{
    // The other methods use the required references without a check; the optional ones are tested
    // before use.
    list.Required("dpsFab", &DpsOverlayController::_fab);
    list.Optional("dpsFabOpen", &DpsOverlayController::_fabOpen);
    list.Required("dpsPanel", &DpsOverlayController::_panel);
    list.Required("dpsTitle", &DpsOverlayController::_title);
    list.Optional("dpsTabbar", &DpsOverlayController::_tabBar);
    list.Required("dpsSectionSkill", &DpsOverlayController::_skillSection);
    list.Required("dpsSectionUnit", &DpsOverlayController::_unitSection);
    list.Optional("dpsTabSkill", &DpsOverlayController::_skillTabButton);
    list.Optional("dpsTabUnit", &DpsOverlayController::_unitTabButton);
    list.Optional("dpsTabSkillLabel", &DpsOverlayController::_skillTabLabel);
    list.Optional("dpsTabUnitLabel", &DpsOverlayController::_unitTabLabel);
    list.Optional("dpsClose", &DpsOverlayController::_closeButton);
}

void DpsOverlayController::OnEnable()
{
    if (!_bound)
        Bind();
}

void DpsOverlayController::OnDestroy()
{
    // The service can outlive the overlay, so the observer is taken off here. The weak reference
    // locks to nothing if the service has gone or Bind never ran.
    if (auto localization = _localization.lock())
        localization->CurrentLanguage().StopObserving({this, &DpsOverlayController::OnLanguageChanged});
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void DpsOverlayController::Bind()
{
    // Never cleared, so enabling the overlay again does not add the listeners a second time.
    _bound = true;
    if (auto access = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _sprites = std::make_shared<SpriteHandleScope>(access->Catalog());
    _fab->AddListener({this, &DpsOverlayController::TogglePanel});
    if (_closeButton)
        _closeButton->AddListener({this, &DpsOverlayController::TogglePanel});
    if (_skillTabButton)
        _skillTabButton->AddListener({Engine::OwnerRef(this), [this] { SwitchTab(true); }});
    if (_unitTabButton)
        _unitTabButton->AddListener({Engine::OwnerRef(this), [this] { SwitchTab(false); }});

    // Read once, so the ranking stays the same for the overlay's life. When true, the unit section
    // is the one shown and Refresh takes unit snapshots.
    _skillHidden = !Contracts::CurrentRunRules().SkillDamageRanked;
    // The mode chooses the ranking, so the tabs never show.
    if (_tabBar)
        _tabBar->SetActive(false);
    _skillSection->Build(false);
    _unitSection->Build(true);

    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    ApplyLocalization();
    if (auto localization = _localization.lock())
        localization->CurrentLanguage().Observe({this, &DpsOverlayController::OnLanguageChanged});

    _panel->SetActive(false);
    if (_fabOpen)
        _fabOpen->SetActive(false);
    // Shows exactly one section, the same one that Refresh fills: with skills hidden this passes
    // false and the units appear.
    SwitchTab(!_skillHidden);
    ApplySafeArea();
    Tick();
    ScheduleNextTick();
}

Engine::Vector2 DpsOverlayController::SafeAreaInsets(Engine::PixelSize screen, Engine::PixelRect safeArea)
{
    // A width of zero would divide by zero below; a screen without an area gives no insets.
    if (screen.Width < 1 || screen.Height < 1)
        return {};
    // One factor, taken from the width, serves both axes. On a 1000 by 2000 screen with a safe
    // area at (0, 50) sized 960 by 1850, the right inset is 40 pixels and the top one 100, each
    // multiplied by ReferenceWidth / 1000.
    const float scale = ReferenceWidth / static_cast<float>(screen.Width);
    return {scale * static_cast<float>(screen.Width - safeArea.X - safeArea.Width),
            scale * static_cast<float>(screen.Height - safeArea.Y - safeArea.Height)};
}

void DpsOverlayController::ApplySafeArea()
{
    Engine::Vector2 insets;
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
        insets = SafeAreaInsets(ui->DisplaySize(), ui->SafeArea());
    // Both hang from the top right corner: the button below a notch, the panel just under the button.
    const float right = -(insets.X + DpsOverlayStyles::FabRightMargin);
    // If this comes to 100, with a button height of 80 and a gap of 10, the button is set at y
    // -100 and the panel at -190.
    const float fabTop = insets.Y + DpsOverlayStyles::FabTopMargin;
    if (auto rect = _fab->Owner().GetComponent<Engine::Ui::RectTransform>())
        rect->SetAnchoredPosition({right, -fabTop});
    if (auto rect = _panel->GetComponent<Engine::Ui::RectTransform>())
        rect->SetAnchoredPosition({right, -(fabTop + DpsOverlayStyles::FabHeight + DpsOverlayStyles::PanelGap)});
}

std::string DpsOverlayController::Text(std::string_view key, std::string_view fallback) const
{
    const auto localization = _localization.lock();
    return localization ? localization->Get(key) : std::string(fallback);
}

void DpsOverlayController::ApplyLocalization()
{
    if (_localization.expired())
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    const auto skill = Text(LocalizationKeys::UiTabSkill, FallbackSkill);
    const auto unit = Text(LocalizationKeys::UiTabUnit, FallbackUnit);
    const auto total = Text(LocalizationKeys::DpsTotalDamage, FallbackTotal);
    const auto dps = Text(LocalizationKeys::DpsHeader, FallbackDps);
    _title->SetText(Text(LocalizationKeys::DpsTitle, FallbackTitle));
    if (_skillTabLabel)
        _skillTabLabel->SetText(skill);
    if (_unitTabLabel)
        _unitTabLabel->SetText(unit);
    _skillSection->SetTexts(skill, total, dps, Text(LocalizationKeys::DpsEmptySkill, FallbackEmptySkill));
    _unitSection->SetTexts(unit, total, dps, Text(LocalizationKeys::DpsEmptyUnit, FallbackEmptyUnit));
}

void DpsOverlayController::OnLanguageChanged(const Language&, const Language&)
{
    ApplyLocalization();
}

void DpsOverlayController::SwitchTab(bool skill)
{
    _skillSection->Owner().SetActive(skill);
    _unitSection->Owner().SetActive(!skill);
}

bool DpsOverlayController::IsPanelOpen() const
{
    return _panel->IsActiveSelf();
}

void DpsOverlayController::TogglePanel()
{
    const bool open = !_panel->IsActiveSelf();
    _panel->SetActive(open);
    if (_fabOpen)
        _fabOpen->SetActive(open);
    // The next scheduled tick may be almost a whole interval away, so a newly opened panel is
    // filled at once.
    if (open)
        Tick();
}

void DpsOverlayController::ScheduleNextTick()
{
    // Counted from now and not from the previous deadline, so a long frame leads to one refresh
    // and no run of them to catch up. An interval of 500 ms would add 0.5 seconds.
    _nextTickAt = static_cast<double>(Engine::Loop::Current().UnscaledTime()) + TickIntervalMs / 1000.0;
}

void DpsOverlayController::Update()
{
    // Real time, whatever the time scale; at most one refresh a frame.
    if (!_bound || static_cast<double>(Engine::Loop::Current().UnscaledTime()) < _nextTickAt)
        return;
    Tick();
    ScheduleNextTick();
}

void DpsOverlayController::Tick()
{
    if (!_panel->IsActiveSelf())
        return;
    // Held weakly, so the overlay does not keep the tracking service alive. It is looked up again
    // once gone, and a tick that finds none leaves the rows as they are.
    auto service = _service.lock();
    if (!service)
    {
        service = MainInstaller::ResolveOrNull<IDpsTrackingService>();
        _service = service;
    }
    if (service)
        Refresh(*service);
}

void DpsOverlayController::Refresh(IDpsTrackingService& service)
{
    // Only the section on show is refreshed. Units pass an empty callback where skills pass the
    // frame lookup.
    if (_skillHidden)
    {
        service.SnapshotUnits(_unitSnapshotBuffer);
        std::sort(_unitSnapshotBuffer.begin(), _unitSnapshotBuffer.end(), DamageDescOrder{});
        _unitSection->Render(_unitSnapshotBuffer, [this](std::int32_t id) { return ResolveUnitIcon(id); }, {});
        return;
    }
    service.SnapshotSkills(_skillSnapshotBuffer);
    std::sort(_skillSnapshotBuffer.begin(), _skillSnapshotBuffer.end(), DamageDescOrder{});
    _skillSection->Render(
        _skillSnapshotBuffer, [this](std::int32_t id) { return ResolveSkillIcon(id); },
        [this](std::int32_t id) { return ResolveSkillFrame(id); });
}

std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> DpsOverlayController::EnsureConfigs()
{
    auto configs = _configsProvider.lock();
    if (!configs)
    {
        configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
        _configsProvider = configs;
    }
    return configs;
}

std::shared_ptr<Engine::Sprite> DpsOverlayController::ResolveSkillIcon(std::int32_t configId)
{
    auto found = _skillIconAddressCache.find(configId);
    if (found == _skillIconAddressCache.end())
    {
        // Missing configs return before anything is cached, so a later refresh tries again. A row
        // that is not found is cached as an empty address, which GetOrRequestIcon answers with
        // null, and is not looked up again.
        const auto configs = EnsureConfigs();
        if (!configs)
            return nullptr;
        const auto row = configs->TryGetConfig<SkillConfig>(configId);
        found = _skillIconAddressCache.emplace(configId, row ? row->IconAddressable : std::string()).first;
    }
    return GetOrRequestIcon(found->second);
}

std::shared_ptr<Engine::Sprite> DpsOverlayController::ResolveUnitIcon(std::int32_t configId)
{
    // Units have a cache of their own, so a unit id equal to a skill id cannot pick up the skill's
    // address.
    auto found = _unitIconAddressCache.find(configId);
    if (found == _unitIconAddressCache.end())
    {
        const auto configs = EnsureConfigs();
        if (!configs)
            return nullptr;
        const auto row = configs->TryGetConfig<UnitConfig>(configId);
        found = _unitIconAddressCache.emplace(configId, row ? row->IconAddressable : std::string()).first;
    }
    return GetOrRequestIcon(found->second);
}

std::shared_ptr<Engine::Sprite> DpsOverlayController::ResolveSkillFrame(std::int32_t configId)
{
    auto found = _skillFrameAddressCache.find(configId);
    // The address depends only on the grade read from the id, so no configs are needed. Skills of
    // one grade get the same address and so share one request.
    if (found == _skillFrameAddressCache.end())
        found = _skillFrameAddressCache
                    .emplace(configId, AddressableKeys::SkillCellBackground(SkillId::FromConfigId(configId).Grade))
                    .first;
    return GetOrRequestIcon(found->second);
}

std::shared_ptr<Engine::Sprite> DpsOverlayController::GetOrRequestIcon(const std::string& address)
{
    // An empty address comes from a row that was not found or names no icon; the scope is missing
    // when Bind found no catalog access.
    if (address.empty() || !_sprites)
        return nullptr;
    if (auto sprite = _sprites->TryGet(address))
        return sprite;
    // Asked for once; it shows at a later refresh once it has loaded.
    if (_requestedIcons.insert(address).second)
        _sprites->LoadAsync(address);
    return nullptr;
}

} // namespace Quellmark::Ui
