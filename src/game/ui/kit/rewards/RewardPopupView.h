#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/rewards/PopupEntrance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;
class LocalizedTextView;
class PopupGrowth;
class ScrollUserDragDetector;
struct RewardItem;

// The reward popup's face: the received rewards as icons in a scrolling list under a title and an
// optional description. Each opening plays the same entrance: the dim fades in, the body bounces,
// the confetti bursts, the icons rise one after another, and a list longer than its window then
// glides to its end unless the player has already dragged it. SkipAppear jumps to the end at once.
class RewardPopupView final : public Engine::TemplateBound<RewardPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RewardPopupView> Declared{"Quellmark", "RewardPopupView"};

    static void DescribeReferences(Engine::ReferenceList<RewardPopupView>& list);

    void BuildRewardList(const std::vector<RewardItem>& rewards);
    void ClearRewardList();
    void SetTitleKey(std::string key);
    // An empty key hides the description.
    void SetDescriptionKey(std::string key);
    Engine::Task<> PlayAppearAsync();
    void SkipAppear();
    // The icon at `index` of the shown list now shows reinforcement stones; nothing past the list.
    void ReplaceRewardWithStone(std::size_t index, std::int32_t stoneAmount);

    bool IsAppearing() const { return _isAppearing; }
    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const std::vector<Engine::Handle<CurrencyIconView>>& SpawnedIcons() const { return _spawnedIcons; }
    // For each shown icon, the index of its reward in the list it was built from.
    const std::vector<std::size_t>& SpawnedRewardIndices() const { return _spawnedRewardIndices; }

    float BackgroundFadeTargetAlpha() const { return _backgroundFadeTargetAlpha; }
    float ItemAnimationDelay() const { return _itemAnimationDelay; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CancelAppear();
    void LockListToTop();
    void SnapToFinalState();
    void SetConfettiVisible(bool visible);
    bool ListOverflows() const;
    void FitWindowToRows();
    void ShowSingleItemName();

    // The rows of icons that the well's template height shows, at 9:16.
    static constexpr std::size_t BaseWindowRows = 3;

    Engine::Handle<Engine::Ui::RectTransform> _rewardListContent;
    Engine::Handle<CurrencyIconView> _currencyIconTemplate;
    PopupEntrance _entrance;
    Engine::Handle<Engine::Ui::RectTransform> _popupContainer;
    Engine::Handle<Engine::SceneObject> _confettiVfx;
    Engine::Handle<Engine::Ui::ScrollView> _rewardScrollRect;
    Engine::Handle<PopupGrowth> _rewardWell;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Label> _itemNameText;
    Engine::Handle<LocalizedTextView> _titleLocalized;
    Engine::Handle<LocalizedTextView> _descriptionLocalized;
    Engine::Handle<ScrollUserDragDetector> _scrollDragDetector;

    float _backgroundFadeTargetAlpha = 0.85f;
    float _popupAnimationDuration = 0.3f;
    float _itemAnimationDuration = 0.3f;
    float _itemAnimationDelay = 0.1f;
    float _scrollDownDuration = 0.6f;

    std::vector<Engine::Handle<CurrencyIconView>> _spawnedIcons;
    std::vector<std::size_t> _spawnedRewardIndices;
    std::shared_ptr<Engine::CancellationSource> _appearCts;
    bool _isAppearing = false;
};

} // namespace Quellmark
