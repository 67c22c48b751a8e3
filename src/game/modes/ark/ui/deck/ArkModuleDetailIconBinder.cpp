/*
 * Looks up a module's config row by id to open its detail popup or to give its picture address.
 * Both functions go through FindModule, so the same ids fail in both, and no row or service is
 * kept between calls.
 */
#include "game/modes/ark/ui/deck/ArkModuleDetailIconBinder.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Looked up at every use, so that nothing here outlives a restart's services.
std::optional<ArkModuleConfig> FindModule(std::int32_t arkModuleId)
{
    if (arkModuleId < 1)
        return std::nullopt;
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    if (!configs)
        return std::nullopt;
    return Modes::ArkBattleRow<ArkModuleConfig>(*configs, arkModuleId);
}

} // namespace

void ArkModuleDetailIconBinder::Show(std::int32_t arkModuleId)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // The row is checked before opening, so an unknown id opens no popup. Show does not wait for
    // the popup to open.
    if (!ui || !FindModule(arkModuleId))
        return;
    (void)ui->OpenUiAsync<ArkModuleDetailPopupPresenter>(ArkModuleDetailPopupData{.ModuleId = arkModuleId});
}

std::optional<std::string> ArkModuleDetailIconBinder::TryGetIconAddress(std::int32_t arkModuleId)
{
    auto module = FindModule(arkModuleId);
    if (!module || module->IconAddressable.empty())
        return std::nullopt;
    // The row is a local copy, so its string can be moved out; a member is not moved on return by
    // itself.
    return std::move(module->IconAddressable);
}

} // namespace Quellmark::Ui
