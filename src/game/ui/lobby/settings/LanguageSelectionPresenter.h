#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/ui/lobby/settings/LanguageSelectionView.h"

#include <memory>
#include <vector>

namespace Quellmark::Ui {

// The language popup: up to four languages, each by its own name, the current one marked and not
// tappable; a tap on another makes it the game's language and closes the popup.
class LanguageSelectionPresenter final : public Tavrik::UiService::ViewPresenter<LanguageSelectionView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LanguageSelectionPresenter> Declared{
        "Quellmark.Ui", "LanguageSelectionPresenter"};

    LanguageSelectionPresenter() = default;
    LanguageSelectionPresenter(const LanguageSelectionPresenter& other)
        : ViewPresenter(other)
    {}

    // What a slot's button calls.
    void OnSlotClicked(int index);
    void CloseAndDestroy();

    const std::vector<Language>& SlotLanguages() const { return _slotLanguages; }

protected:
    void OnOpened() override;

private:
    void BuildSlots();
    void MarkSlots();
    void OnLanguageChanged(const Language& previous, const Language& current);

    std::vector<Language> _slotLanguages;
    std::shared_ptr<ILocalizationService> _localizationService;
};

} // namespace Quellmark::Ui
