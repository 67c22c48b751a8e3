/*
 * Builds the module list at each opening and switches owned modules on and off. BuildList sorts
 * the table's rows into three sections, fills the section lists and keeps handles to the rows,
 * through which OnToggle later finds the one to update. Services are looked up at opening and may
 * be absent, in which case the list is built with less. Closing drops the row handles and clears
 * the lists.
 */
#include "game/modes/ark/ui/deck/ArkModuleListPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/modes/ark/ui/deck/ArkModuleListSlotView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/lists/CellListView.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
using Section = ArkModuleListPopupView::Section;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkModuleListPopupPresenter> registrar;
// The section values also index the array in BuildList, as 0, 1 and 2, so a new section must be
// added here and keep the values without gaps.
constexpr std::array Sections{Section::Owned, Section::NotOwned, Section::Banned};
} // namespace

void ArkModuleListPopupPresenter::OnInitialized()
{
    // Tested once here; the later steps go by the flag before they touch the view.
    _hasView = static_cast<bool>(Owner().GetComponent<ArkModuleListPopupView>());
    if (!_hasView)
    {
        LogMissingArkView(Declared.Name, ArkModuleListPopupView::Declared.Name);
        return;
    }
    Bind(View().BackgroundCloseButton(), {this, &ArkModuleListPopupPresenter::CloseClicked});
    Bind(View().CloseButton(), {this, &ArkModuleListPopupPresenter::CloseClicked});
}

void ArkModuleListPopupPresenter::ResolveServices()
{
    // A service found once is kept; one still missing is looked for again at the next opening.
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_moduleService)
        _moduleService = MainInstaller::ResolveOrNull<Contracts::IArkModuleService>().get();
    if (!_banService)
        _banService = MainInstaller::ResolveOrNull<Modes::IArkBanService>().get();
}

void ArkModuleListPopupPresenter::OnOpened()
{
    if (!_hasView)
        return;
    ResolveServices();
    // Both texts are kept for the whole opening, because OnToggle needs them again after the list
    // is built.
    _onText = ArkDeckTexts::Localize(_localization, LocalizationKeys::UiCommonToggleOn);
    _offText = ArkDeckTexts::Localize(_localization, LocalizationKeys::UiCommonToggleOff);
    BuildList();
}

void ArkModuleListPopupPresenter::OnClosed()
{
    _spawnedSlots.clear();
    if (!_hasView)
        return;
    for (const auto section : Sections)
        if (auto list = View().List(section))
            list->Clear();
}

void ArkModuleListPopupPresenter::BuildList()
{
    auto& view = View();
    // The fill function below just appends, so rows from an earlier build have to go first.
    _spawnedSlots.clear();
    for (const auto section : Sections)
        if (auto list = view.List(section))
            list->Clear();

    // The sections hold pointers into this vector, so it must stay alive and unchanged until the
    // last list is filled.
    const auto modules =
        _configsProvider ? Modes::ArkBattleRows<ArkModuleConfig>(*_configsProvider) : std::vector<ArkModuleConfig>();
    std::array<std::vector<const ArkModuleConfig*>, Sections.size()> bySection;
    for (const auto& module : modules)
    {
        // A ban is tested first, so a module both owned and banned lands under Banned and cannot
        // be switched. Without the ban service nothing is banned; without the module service the
        // rest count as not owned.
        const auto section = _banService && _banService->IsModuleBanned(module.Id)  ? Section::Banned
                             : _moduleService && _moduleService->IsOwned(module.Id) ? Section::Owned
                                                                                    : Section::NotOwned;
        bySection[static_cast<std::size_t>(section)].push_back(&module);
    }

    for (const auto section : Sections)
    {
        const auto& entries = bySection[static_cast<std::size_t>(section)];
        view.SetSectionShown(section, !entries.empty());
        auto list = view.List(section);
        if (!list)
            continue;
        // A module gets into Owned only through the module service, so where this is true and
        // there are entries, the service is not null and IsActive can be called below.
        const bool canToggle = section == Section::Owned;
        list->Show(entries.size(), [&](Engine::SceneObject& cell, std::size_t index) {
            auto row = cell.GetComponent<ArkModuleListSlotView>();
            if (!row)
                return;
            const auto& module = *entries[index];
            row->Bind(ArkModuleListEntry{.ModuleId = module.Id,
                                         .NameText = ArkDeckTexts::Localize(_localization, module.NameKey),
                                         .DescriptionText = ArkDeckTexts::ModuleDescription(_localization, module),
                                         .IconAddressable = module.IconAddressable,
                                         .CanToggle = canToggle,
                                         .IsActive = canToggle && _moduleService->IsActive(module.Id),
                                         .OnText = _onText,
                                         .OffText = _offText},
                      canToggle ? Engine::Callback<void(std::int32_t)>(this, &ArkModuleListPopupPresenter::OnToggle)
                                : Engine::Callback<void(std::int32_t)>());
            // Kept for OnToggle, which looks for the row by module id.
            _spawnedSlots.push_back(row);
        });
    }
    view.RebuildLayout();
    (void)RebuildNextFrameAsync();
}

// The rows' heights settle once their texts have been laid out.
Engine::Task<> ArkModuleListPopupPresenter::RebuildNextFrameAsync()
{
    co_await Engine::NextFrame(DestroyToken());
    // The popup may have been closed or destroyed during the frame waited, so that is tested
    // before the view is used.
    if (IsAlive() && IsOpen() && _hasView)
        View().RebuildLayout();
}

// Only the row switched changes; the list is not built again.
void ArkModuleListPopupPresenter::OnToggle(std::int32_t moduleId)
{
    if (!_moduleService)
        return;
    // The new state is the opposite of what the service holds, not of what the row shows.
    const bool active = !_moduleService->IsActive(moduleId);
    // If the service returns false, the row stays as it is.
    if (!_moduleService->SetActive(moduleId, active))
        return;
    // Handles are tested because a row may have gone since the build. If no row matches, the
    // service keeps the change and no row is redrawn.
    for (const auto& row : _spawnedSlots)
        if (row && row->ModuleId() == moduleId)
        {
            row->SetToggleState(active, _onText, _offText);
            return;
        }
}

void ArkModuleListPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
