#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkCardDetailPopupPresenter> registrar;
constexpr std::string_view IconSlotKey = "icon";
} // namespace

void ArkCardDetailPopupPresenter::OnInitialized()
{
    _hasView = static_cast<bool>(Owner().GetComponent<ArkCardDetailPopupView>());
    if (!_hasView)
    {
        LogMissingArkView(Declared.Name, ArkCardDetailPopupView::Declared.Name);
        return;
    }
    Bind(View().BackgroundCloseButton(), {this, &ArkCardDetailPopupPresenter::CloseClicked});
    Bind(View().CloseButton(), {this, &ArkCardDetailPopupPresenter::CloseClicked});
}

void ArkCardDetailPopupPresenter::ResolveServices()
{
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_cardFormulaService)
        _cardFormulaService = MainInstaller::ResolveOrNull<Modes::IArkCardFormulaService>().get();
}

void ArkCardDetailPopupPresenter::OnSetData()
{
    if (!_hasView)
        return;
    ResolveServices();
    auto& view = View();
    const auto card =
        _configsProvider ? Modes::ArkBattleRow<ArkCardConfig>(*_configsProvider, Data().CardId) : std::nullopt;
    if (!card)
    {
        view.SetName({});
        view.SetDescription({}, {});
        ShowIcon({});
        return;
    }
    std::vector<GlossaryRuntimeTerm> terms;
    auto description = ArkDeckTexts::Localize(_localization, card->DescriptionKey);
    if (_cardFormulaService)
        description = _cardFormulaService->BuildCardDescription(*card, description, &terms);
    view.SetName(ArkDeckTexts::Localize(_localization, card->NameKey));
    view.SetDescription(std::move(description), std::move(terms));
    ShowIcon(ArkDeckTexts::CardIconAddress(*card));
}

// A newer card's picture wins over a load still under way.
void ArkCardDetailPopupPresenter::ShowIcon(std::string address)
{
    const auto generation = ++_iconLoadGeneration;
    _iconAddress = address;
    ViewSprites::ShowOnImage(
        _sprites, std::string(IconSlotKey), std::move(address), View().IconImage(),
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _iconLoadGeneration; },
        DestroyToken());
}

void ArkCardDetailPopupPresenter::OnDestroy()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkCardDetailPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
