#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPart.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {
class IGachaService;
struct SummonProbabilityUpgradeChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// The chance of each of the six skill grades in the next draw, shown beside the upgrade panel.
class SummonProbabilityPanelView final : public Engine::TemplateBound<SummonProbabilityPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SummonProbabilityPanelView> Declared{
        "Quellmark.Ui", "SummonProbabilityPanelView"};

    static constexpr std::int32_t GradeCount = 6;

    static void DescribeReferences(Engine::ReferenceList<SummonProbabilityPanelView>& list);

    // Grade index 0 is grade 1; an index outside 0 to 5 is skipped.
    void SetGradePercent(std::int32_t gradeIndex, float percent);
    void Show();
    void Hide();

    // Two decimals and a percent sign: 12.5 reads 12.50%.
    static std::string FormatPercent(float percent);

private:
    Engine::Handle<Engine::Ui::Label> _commonPercentText;
    Engine::Handle<Engine::Ui::Label> _uncommonPercentText;
    Engine::Handle<Engine::Ui::Label> _rarePercentText;
    Engine::Handle<Engine::Ui::Label> _epicPercentText;
    Engine::Handle<Engine::Ui::Label> _legendaryPercentText;
    Engine::Handle<Engine::Ui::Label> _mythicPercentText;
};

// Keeps the grade chances current while the upgrade panel is open: the draw service recomputes them
// on every level of the draw-odds upgrade, before this panel hears of it.
class SummonProbabilityPanelPresenter final : public Tavrik::UiService::ViewPart<SummonProbabilityPanelView>
{
public:
    void Initialize();
    void Cleanup();
    void Show();
    void Hide();
    void RefreshProbabilities();

protected:
    void OnDestroy() override;

private:
    void OnUpgradeChanged(const SummonProbabilityUpgradeChangedMessage& message);

    std::shared_ptr<IGachaService> _gachaService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
