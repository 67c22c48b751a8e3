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
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;
class LocalizedTextView;
class PopupGrowth;
class RelicCellView;
class UnitPoolCardView;

// The face of the popup that celebrates a new unit or a batch of relics: one unit card, one relic
// cell, or a scrolling list of relic cells, under a title and an optional line. The body bounces in
// and the cells then grow in one after another; a duplicate unit's second stage puts the
// reinforcement stones it became in place of the cards.
class ItemAcquirePopupView final : public Engine::TemplateBound<ItemAcquirePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ItemAcquirePopupView> Declared{"Quellmark",
                                                                                      "ItemAcquirePopupView"};

    // How far the dim behind the popup darkens the screen.
    static constexpr float BackgroundAlpha = 0.85f;

    static void DescribeReferences(Engine::ReferenceList<ItemAcquirePopupView>& list);

    void SetTitleKey(std::string key);
    // An empty key hides the description.
    void SetDescriptionKey(std::string key);
    // A card or cell for the caller to fill; its appearance waits for the next reveal.
    Engine::Handle<UnitPoolCardView> SpawnSingleUnitCard();
    Engine::Handle<RelicCellView> SpawnSingleRelicCell();
    Engine::Handle<RelicCellView> SpawnScrollRelicCell();
    // Hides the cards and shows the stones; the next reveal animates the stone icon alone.
    void ShowStoneConversion(std::int32_t stoneAmount);
    Engine::Task<> PlayAppearAsync();
    void SkipAppear();
    void ClearCells();

    bool IsAppearing() const { return _isAppearing; }
    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<CurrencyIconView>& StoneIcon() const { return _stoneIcon; }
    const std::vector<Engine::Handle<Engine::SceneObject>>& SpawnedCells() const { return _spawnedCells; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <typename T>
    Engine::Handle<T> Spawn(const Engine::Handle<T>& cellTemplate, bool single);
    void AddAppearTarget(const Engine::Handle<Engine::SceneObject>& object);
    void CancelAppear();
    void FitWellToContent();

    PopupEntrance _entrance;
    Engine::Handle<Engine::Ui::RectTransform> _popupContainer;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::RectTransform> _singleContainer;
    Engine::Handle<Engine::Ui::RectTransform> _scrollContent;
    // What shows the scrolling list; hidden together with its content.
    Engine::Handle<Engine::SceneObject> _scrollRoot;
    Engine::Handle<PopupGrowth> _itemsWell;
    Engine::Handle<UnitPoolCardView> _unitCardTemplate;
    Engine::Handle<RelicCellView> _relicCellTemplate;
    Engine::Handle<Engine::SceneObject> _stoneSection;
    Engine::Handle<CurrencyIconView> _stoneIcon;
    Engine::Handle<LocalizedTextView> _titleLocalized;
    Engine::Handle<LocalizedTextView> _descriptionLocalized;

    float _popupAnimationDuration = 0.3f;
    float _cellAppearDuration = 0.3f;
    float _cellAppearStagger = 0.08f;

    std::vector<Engine::Handle<Engine::SceneObject>> _spawnedCells;
    std::vector<Engine::Handle<Engine::Ui::RectTransform>> _appearTargets;
    std::shared_ptr<Engine::CancellationSource> _appearCts;
    bool _isAppearing = false;
};

} // namespace Quellmark
