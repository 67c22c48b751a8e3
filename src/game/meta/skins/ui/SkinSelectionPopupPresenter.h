#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/skins/ui/SkinSelectionPopupView.h"

#include <cstdint>
#include <vector>

namespace Quellmark {
namespace Contracts {
class ISkinCatalogService;
class ISkinSelectionBoxService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinSelectionSimpleItemUI;

// What a skin selection popup offers and whom it tells of the pick; 0 is no pick.
struct SkinSelectionPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinSelectionPopupData> Declared{"Quellmark.Ui",
                                                                                        "SkinSelectionPopupData"};
    std::int32_t BoxId = 0;
    std::int32_t InitialSelectedSkinId = 0;
    Engine::Callback<void(std::int32_t)> OnSelected;
};

// Lets the player pick one skin among a selection box's candidates before the box is granted or
// bought. A second tap on the pick takes it back; the confirm reports the pick, the close reports
// nothing.
class SkinSelectionPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkinSelectionPopupView, SkinSelectionPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinSelectionPopupPresenter> Declared{
        "Quellmark.Ui", "SkinSelectionPopupPresenter"};

    SkinSelectionPopupPresenter() = default;
    SkinSelectionPopupPresenter(const SkinSelectionPopupPresenter&) = default;

    void Confirm();
    void Cancel();
    std::int32_t SelectedSkinId() const { return _selectedSkinId; }
    const std::vector<Engine::Handle<SkinSelectionSimpleItemUI>>& Items() const { return _items; }

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildList();
    void ClearItems();
    void OnItemClicked(std::int32_t skinId);
    void OnIconClicked(std::int32_t skinId);

    Contracts::ISkinSelectionBoxService* _boxes = nullptr;
    Contracts::ISkinCatalogService* _catalog = nullptr;
    ILocalizationService* _localization = nullptr;
    std::vector<Engine::Handle<SkinSelectionSimpleItemUI>> _items;
    std::int32_t _selectedSkinId = 0;
};

} // namespace Quellmark::Ui
