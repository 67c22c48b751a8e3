#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LuckyMinionConfigs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class GachaProbabilitySlot;
class IRandomBoxService;
class ProbabilityRowColumn;
} // namespace Quellmark

namespace Quellmark::Ui {

// One row of the board's odds: the kit's probability row, with the slot's reward on its reward icon,
// its name with the amount and its chance (`luckyminion/LuckyMinionProbabilityCell`).
using LuckyMinionProbabilityCellView = GachaProbabilitySlot;

// The rows stand in the kit's column under the scroll.
class LuckyMinionProbabilityPopupView final : public Engine::TemplateBound<LuckyMinionProbabilityPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionProbabilityPopupView> Declared{
        "Quellmark.Ui", "LuckyMinionProbabilityPopupView"};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionProbabilityPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<LuckyMinionProbabilityCellView>& CellPrefab() const { return _cellPrefab; }
    ProbabilityRowColumn Rows() const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _cellContent;
    Engine::Handle<LuckyMinionProbabilityCellView> _cellPrefab;
};

// The chance of every slot of the board, from its weight against the weights of all slots that can be
// drawn, the rarest first.
class LuckyMinionProbabilityPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<LuckyMinionProbabilityPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionProbabilityPopupPresenter> Declared{
        "Quellmark.Ui", "LuckyMinionProbabilityPopupPresenter"};
    static constexpr std::string_view ProbabilityFormat = "{0}%";
    static constexpr std::string_view ProbabilityUnderMin = "<0.01%";
    static constexpr float MinDisplayPercent = 0.01f;
    static constexpr std::string_view LabelAmountFormat = "{0} x{1}";

    // A slot's chance in percent, written as the list writes it.
    static std::string FormatProbability(std::int32_t weight, std::int64_t totalWeight);
    // The slots that can be drawn, the rarest first, equal weights in slot order.
    static std::vector<LuckyMinionSlotConfig> ListedSlots(const std::vector<LuckyMinionSlotConfig>& slots,
                                                          std::int64_t& totalWeight);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    std::string LabelOf(const LuckyMinionSlotConfig& slot) const;

    const ILocalizationService* _localizationService = nullptr;
    const IRandomBoxService* _randomBoxService = nullptr;
};

} // namespace Quellmark::Ui
