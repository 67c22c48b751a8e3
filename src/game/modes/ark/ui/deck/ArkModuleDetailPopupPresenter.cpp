#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkModuleDetailPopupPresenter> registrar;
constexpr std::string_view IconSlotKey = "icon";
} // namespace

void ArkModuleDetailPopupPresenter::OnInitialized()
{
    _hasView = static_cast<bool>(Owner().GetComponent<ArkModuleDetailPopupView>());
    if (!_hasView)
    {
        LogMissingArkView(Declared.Name, ArkModuleDetailPopupView::Declared.Name);
        return;
    }
    Bind(View().BackgroundCloseButton(), {this, &ArkModuleDetailPopupPresenter::CloseClicked});
    Bind(View().CloseButton(), {this, &ArkModuleDetailPopupPresenter::CloseClicked});
}

void ArkModuleDetailPopupPresenter::OnSetData()
{
    if (!_hasView)
        return;
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_moduleService)
        _moduleService = MainInstaller::ResolveOrNull<Contracts::IArkModuleService>().get();
    const auto moduleId = Data().ModuleId;
    if (_moduleService)
        _moduleService->MarkModuleSeen(moduleId);
    const auto module =
        _configsProvider ? Modes::ArkBattleRow<ArkModuleConfig>(*_configsProvider, moduleId) : std::nullopt;
    if (module)
        View().SetTexts(ArkDeckTexts::Localize(_localization, module->NameKey),
                        ArkDeckTexts::ModuleDescription(_localization, *module));
    else
        View().SetTexts({}, {});
    _iconAddress = module ? module->IconAddressable : std::string();
    const auto generation = ++_iconLoadGeneration;
    ViewSprites::ShowOnImage(
        _sprites, std::string(IconSlotKey), _iconAddress, View().IconImage(),
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _iconLoadGeneration; },
        DestroyToken());
}

void ArkModuleDetailPopupPresenter::OnDestroy()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkModuleDetailPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
