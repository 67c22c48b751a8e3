/*
 * Fills the detail popup whenever its data is set: it marks the module as seen, looks up its row,
 * then sets the texts and the picture.
 */
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkModuleDetailPopupPresenter> registrar;
} // namespace

void ArkModuleDetailPopupPresenter::OnSetData()
{
    if (!HasView())
        return;
    const auto& texts = Texts();
    // Kept once found; while it is null, the next data tries again.
    if (!_moduleService)
        _moduleService = MainInstaller::ResolveOrNull<Contracts::IArkModuleService>().get();
    const auto moduleId = Data().ModuleId;
    // This comes before the row lookup, so an id without a row is marked too.
    if (_moduleService)
        _moduleService->MarkModuleSeen(moduleId);
    const auto module = texts.Configs ? Modes::ArkBattleRow<ArkModuleConfig>(*texts.Configs, moduleId) : std::nullopt;
    if (module)
        View().SetTexts(ArkDeckTexts::Localize(texts.Localization, module->NameKey),
                        ArkDeckTexts::ModuleDescription(texts.Localization, *module));
    else
        View().SetTexts({}, {});
    // Without a row the texts and the address are all empty, so nothing of an earlier module is
    // passed on.
    ShowIcon(module ? module->IconAddressable : std::string());
}

} // namespace Quellmark::Ui
