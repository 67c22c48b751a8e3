#pragma once

#include "engine/animation/Tween.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class CellListView;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkCardSlotView;
class ArkCurrencyBarView;
class ArkUnitRankSlotGroupView;

// The face of the unit edit popup: the target's header with its rank and stars, its card rank rows,
// and below them the card inventory, which folds down to show more of the rows.
class ArkUnitEditPopupView final : public Engine::TemplateBound<ArkUnitEditPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUnitEditPopupView> Declared{"Quellmark.Ui",
                                                                                      "ArkUnitEditPopupView"};
    static constexpr float ArrowFlippedScaleY = -1.0f;

    static void DescribeReferences(Engine::ReferenceList<ArkUnitEditPopupView>& list);

    void SetListeners(Engine::Callback<void()> onClose, Engine::Callback<void()> onInventoryToggle);
    void RemoveListeners();
    void SetHeader(std::string unitName, std::string iconAddress);
    void SetRank(std::int32_t displayRank, std::int32_t starCount);
    // The first `count` rank rows, made as needed; the rest are hidden.
    std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> EnsureRankGroups(std::size_t count);
    std::vector<Engine::Handle<ArkCardSlotView>> EnsureOwnedInventorySlots(std::size_t count);
    std::vector<Engine::Handle<ArkCardSlotView>> EnsureNotOwnedInventorySlots(std::size_t count);
    void ForceRebuildLayout();
    void SetInventoryExpanded(bool expanded, bool animate);

    // Every rank row made so far, shown or not.
    std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> RankGroups() const;
    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    bool IsInventoryExpanded() const { return _isInventoryExpanded; }
    const std::string& LoadedIconAddress() const { return _loadedIconAddress; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCloseClicked();
    void OnInventoryToggleClicked();
    Engine::Task<> LoadHeaderIconAsync(std::string address);
    static std::vector<Engine::Handle<ArkCardSlotView>> EnsureCards(const Engine::Handle<CellListView>& list,
                                                                    std::size_t count);

    Engine::Handle<Engine::Ui::Image> _unitIconImage;
    Engine::Handle<Engine::Ui::Label> _unitNameText;
    Engine::Handle<Engine::Ui::Image> _unitRankIcon;
    Engine::Handle<Engine::SceneObject> _rankIconSamples;
    Engine::Handle<Engine::SceneObject> _starsEmpty;
    Engine::Handle<Engine::SceneObject> _starsFull;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<CellListView> _rankGroupList;
    Engine::Handle<Engine::Ui::RectTransform> _inventoryBox;
    Engine::Handle<Engine::Ui::Button> _scrollButton;
    Engine::Handle<Engine::Ui::Image> _scrollArrow;
    // Below the rank rows, where the unfolded inventory would cover them.
    Engine::Handle<Engine::SceneObject> _spacer;
    Engine::Handle<CellListView> _ownedInventoryList;
    Engine::Handle<CellListView> _notOwnedInventoryList;
    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::RectTransform> _layoutRoot;
    // At 9:16; the unfolded inventory also takes what a taller screen adds to the cards' place.
    static constexpr float ScrollOpenHeight = 744.0f;
    // The spacer is this much taller than the unfolded inventory: the rank scroll's gap above it.
    static constexpr float SpacerOverInventory = 16.0f;
    static constexpr float ScrollCloseHeight = 328.0f;
    static constexpr float ScrollMoveTime = 0.5f;
    float OpenHeight() const;

    std::vector<std::shared_ptr<Engine::Sprite>> _rankIconSprites;
    bool _rankIconsTaken = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    Engine::Callback<void()> _onClose;
    Engine::Callback<void()> _onInventoryToggle;
    Engine::Tween _inventoryTween;
    std::string _loadedIconAddress;
    bool _isInventoryExpanded = true;
};

} // namespace Quellmark::Ui
