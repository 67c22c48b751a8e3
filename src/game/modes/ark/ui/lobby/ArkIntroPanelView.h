#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
struct RewardItem;
} // namespace Quellmark

namespace Quellmark::Ui {

// The Ark season's front page, shown before the player has fought in the running season: the time
// until the season starts or ends, the season's bans, a preview of what its stages pay, the door in
// (or out, while no season runs), the way back and the rules, reward list and ranking. It holds no
// rules: the lobby fills it and hears its buttons.
class ArkIntroPanelView final : public Engine::TemplateBound<ArkIntroPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkIntroPanelView> Declared{"Quellmark.Ui", "ArkIntroPanelView"};
    static void DescribeReferences(Engine::ReferenceList<ArkIntroPanelView>& list);

    const Engine::Handle<Engine::Ui::Button>& RuleButton() const { return _ruleButton; }
    const Engine::Handle<Engine::Ui::Button>& BackButton() const { return _backButton; }
    const Engine::Handle<Engine::Ui::Button>& RewardListButton() const { return _rewardListButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }
    const Engine::Handle<Engine::Ui::Button>& EnterButton() const { return _enterButton; }
    const Engine::Handle<Engine::SceneObject>& BannedUnitsContainer() const { return _bannedUnitsContainer; }
    const Engine::Handle<Engine::SceneObject>& BannedModulesContainer() const { return _bannedModulesContainer; }

    void SetCountdown(std::string text);
    void SetEnterButtonLabel(std::string label);
    // Shows the rewards on the preview's icons in order; those past the list are hidden, and rewards
    // past the icons are not shown.
    void SetRewardPreview(const std::vector<RewardItem>* rewards);
    // The season's banned units and modules (id, icon address, name) on the two ban rows. A row with
    // nothing to show is left out: the box closes up to the rows it shows, and the reward box below
    // follows it.
    void SetBans(const std::vector<std::int32_t>& bannedUnitIds,
                 const std::vector<std::tuple<std::int32_t, std::string, std::string>>& bannedModules);

    static void SetCanvasAlpha(const Engine::Handle<Engine::Ui::CanvasGroup>& group, float alpha);
    // Shows the first `count` children of the container, copying its first child while it has too
    // few, and hands each shown one with its index to `bind`. Cells are only ever hidden, never
    // destroyed; a container without any child cannot grow.
    static void BindSlots(const Engine::Handle<Engine::SceneObject>& container, std::size_t count,
                          const std::function<void(const Engine::Handle<Engine::SceneObject>&, std::size_t)>& bind);

protected:
    void Awake() override;

private:
    // The ban box as the layout places it with both rows, read before anything is moved.
    struct BanBoxPlacement
    {
        bool Read = false;
        float Height = 0.0f;
        float FirstRowY = 0.0f;
        float RowStep = 0.0f;
        float RewardsY = 0.0f;
    };

    void FitBanBox(bool unitsShown, bool modulesShown);

    Engine::Handle<Engine::Ui::Label> _countdownText;
    Engine::Handle<Engine::Ui::Button> _ruleButton;
    Engine::Handle<Engine::Ui::Button> _rewardListButton;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    Engine::Handle<Engine::SceneObject> _bannedUnitsContainer;
    Engine::Handle<Engine::SceneObject> _bannedModulesContainer;
    Engine::Handle<Engine::Ui::CanvasGroup> _bannedUnitsCanvasGroup;
    Engine::Handle<Engine::Ui::CanvasGroup> _bannedModulesCanvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _bansBox;
    Engine::Handle<Engine::Ui::RectTransform> _rewardsBox;
    BanBoxPlacement _banBoxPlacement;
    Engine::Handle<Engine::SceneObject> _rewardPreviewRoot;
    std::vector<Engine::Handle<CurrencyIconView>> _rewardPreviewIcons;
    Engine::Handle<Engine::Ui::Button> _enterButton;
    Engine::Handle<Engine::Ui::Label> _enterButtonText;
    Engine::Handle<Engine::Ui::Button> _backButton;
};

} // namespace Quellmark::Ui
