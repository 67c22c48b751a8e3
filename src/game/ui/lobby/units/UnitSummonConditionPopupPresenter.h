#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/lobby/units/UnitSummonConditionPopupView.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

struct UnitSummonConditionData
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitSummonConditionData> Declared{"Quellmark.Ui",
                                                                                         "UnitSummonConditionData"};

    std::int32_t UnitConfigId = 0;
};

// Shows which battle skills a unit needs before it can be summoned. The cells stay hidden until their
// icons and backgrounds have loaded, then fade in on real time; a binding overtaken by new data or by
// the close changes nothing.
class UnitSummonConditionPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<UnitSummonConditionPopupView, UnitSummonConditionData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSummonConditionPopupPresenter> Declared{
        "Quellmark.Ui", "UnitSummonConditionPopupPresenter"};
    static constexpr float DefaultFadeInDuration = 0.18f;
    static constexpr std::string_view CellBackgroundPrefix = "Sprites/UI/SkillCellBackground_";

    const std::array<std::int32_t, UnitSummonConditionPopupView::GridCells>& RequiredCounts() const
    {
        return _requiredCounts;
    }
    void OnBackgroundClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureResolved();
    void CollectRequirements(std::int32_t unitConfigId);
    Engine::Task<> BindAllCellsAsync(std::uint32_t generation);
    Engine::Task<> FadeInAsync(std::uint32_t generation);
    bool IsCurrent(std::uint32_t generation) const;

    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::uint32_t _bindGeneration = 0;
    // The generation whose cells are shown; the opening shows them when their binding ended before it.
    std::uint32_t _boundGeneration = 0;
    float _fadeInDuration = DefaultFadeInDuration;
    std::array<std::int32_t, UnitSummonConditionPopupView::GridCells> _requiredCounts{};
};

} // namespace Quellmark::Ui
