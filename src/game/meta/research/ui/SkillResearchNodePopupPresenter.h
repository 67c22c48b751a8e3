#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/research/ui/SkillResearchNodePopupView.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Quellmark {
class SpriteHandleScope;
namespace Contracts {
class ISkillResearchService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// The node that a tap on the research tree chose.
struct SkillResearchNodePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchNodePopupData> Declared{
        "Quellmark.Ui", "SkillResearchNodePopupData"};

    std::int32_t NodeId = 0;
};

// One research node and its research. The research always buys the node together with its missing
// prerequisites: the button then reads as a bulk research and the cost is theirs together. A research
// closes the popup; a refusal leaves it open, the service having said why. It is filled when its data
// is set and does not follow later changes.
class SkillResearchNodePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkillResearchNodePopupView, SkillResearchNodePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchNodePopupPresenter> Declared{
        "Quellmark.Ui", "SkillResearchNodePopupPresenter"};
    static constexpr std::string_view IconSlot = "research_icon";

    void OnResearchClicked();
    void OnCloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnDestroy() override;

private:
    void ResolveServices();
    void RefreshView();
    Engine::Task<> LoadIconAsync(std::string address);

    // Held, never owned: the services outlive every screen.
    Contracts::ISkillResearchService* _research = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui
