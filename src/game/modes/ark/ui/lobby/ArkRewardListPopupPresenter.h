/*
 * Declares the reward list popup and the state it keeps between openings. The slots are found once
 * and reused, while the rows and the best stage are read afresh by RefreshSlots at each opening
 * and are not stored here.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/contracts/GameForward.h"

#include "game/platform/localization/LocalizationKeys.h"
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
}
namespace Quellmark::Contracts {
class IArkProgressService;
}

namespace Quellmark::Ui {

class ArkStageRewardSlotView;

// Carries no values: what the popup shows comes from the services, not from whoever opens it.
struct ArkRewardListPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkRewardListPopupData> Declared{"Quellmark.Ui",
                                                                                        "ArkRewardListPopupData"};
};

// The ladder of the Ark stage rewards, lowest stage first, each dimmed until the season's best stage
// reaches it.
class ArkRewardListPopupPresenter final
    : public Engine::TemplateBound<ArkRewardListPopupPresenter, Tavrik::UiService::UiPresenter<ArkRewardListPopupData>>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRewardListPopupPresenter> Declared{
        "Quellmark.Ui", "ArkRewardListPopupPresenter"};
    static constexpr std::string_view StageFormatKey = LocalizationKeys::UiArkStageFormat;
    static void DescribeReferences(Engine::ReferenceList<ArkRewardListPopupPresenter>& list);

    // Shared by the close button and the popup frame's background.
    void OnCloseClicked();

protected:
    void OnInitialized() override;
    void OnOpened() override;

private:
    void RefreshSlots();

    Engine::Handle<Engine::SceneObject> _slotsRoot;
    // The index of a slot is also the index of the reward row it shows.
    std::vector<Engine::Handle<ArkStageRewardSlotView>> _slots;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    // These three pointers own nothing and stay null until OnOpened finds the service, so the
    // services have to outlive the popup's use of them.
    const Contracts::IArkProgressService* _progressService = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
};

} // namespace Quellmark::Ui
