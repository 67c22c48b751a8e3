#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
struct RewardItem;
} // namespace Quellmark

namespace Quellmark::Ui {

class BeginnerPackageSingleView;

// The first-purchase popup: the reward that any first purchase unlocks, with its claim button, above
// the first beginner package with its days and its action button.
class FirstPurchasePopupView final : public Engine::TemplateBound<FirstPurchasePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FirstPurchasePopupView> Declared{"Quellmark.Ui",
                                                                                        "FirstPurchasePopupView"};
    static void DescribeReferences(Engine::ReferenceList<FirstPurchasePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    const Engine::Handle<BeginnerPackageSingleView>& BeginnerView() const { return _newbiePackageUI; }

    void SetClaimButton(bool interactable, std::string text);
    void ShowRewards(const std::vector<RewardItem>& rewards);

private:
    Engine::Handle<Engine::SceneObject> _popupPanel;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Label> _claimButtonText;
    Engine::Handle<BeginnerPackageSingleView> _newbiePackageUI;
    Engine::Handle<CellListView> _rewardList;
};

} // namespace Quellmark::Ui
