/*
 * Fills the card popup from the card id in its data. The row is looked up in the configs and its
 * texts are localized; the formula service, when there is one, then builds the final description
 * and can add glossary terms. Name, description with terms, and picture go to the view last.
 */
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkCardDetailPopupPresenter> registrar;
} // namespace

void ArkCardDetailPopupPresenter::OnSetData()
{
    if (!HasView())
        return;
    const auto& texts = Texts();
    // Looked up on first need and kept; while none is found, each new data looks again.
    if (!_cardFormulaService)
        _cardFormulaService = MainInstaller::ResolveOrNull<Modes::IArkCardFormulaService>().get();
    auto& view = View();
    const auto card = texts.Configs ? Modes::ArkBattleRow<ArkCardConfig>(*texts.Configs, Data().CardId) : std::nullopt;
    // Empty values replace whatever an earlier card left in the view.
    if (!card)
    {
        view.SetName({});
        view.SetDescription({}, {});
        ShowIcon({});
        return;
    }
    std::vector<GlossaryRuntimeTerm> terms;
    auto description = ArkDeckTexts::Localize(texts.Localization, card->DescriptionKey);
    if (_cardFormulaService)
        description = _cardFormulaService->BuildCardDescription(*card, description, &terms);
    view.SetName(ArkDeckTexts::Localize(texts.Localization, card->NameKey));
    view.SetDescription(std::move(description), std::move(terms));
    ShowIcon(ArkDeckTexts::CardIconAddress(*card));
}

} // namespace Quellmark::Ui
