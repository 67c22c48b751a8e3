#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class RarityLabelView;
}

namespace Quellmark::Ui {

class RandomBoxEntryCellView;

// The random box detail: the box's icon in its rarity frame, name, quantity, description and where it
// is found, over a grid of its entries. Cells and path rows are made on demand and reused. Each showing
// fades the dim in quickly while the body bounces in from nothing.
class RandomBoxDetailPopupView final : public Engine::TemplateBound<RandomBoxDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RandomBoxDetailPopupView> Declared{"Quellmark.Ui",
                                                                                          "RandomBoxDetailPopupView"};
    static constexpr float DimTargetAlpha = 0.8f;
    static constexpr float DimFadeDuration = 0.15f;
    static constexpr float PanelBounceDuration = 0.25f;

    static void DescribeReferences(Engine::ReferenceList<RandomBoxDetailPopupView>& list);

    void Show();
    void Hide();
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetRarity(RewardRarity rarity, std::string label);
    void SetName(std::string text);
    // An empty text hides the quantity.
    void SetQuantityText(std::string text);
    void SetDescription(std::string text);
    void SetAcquisitionPaths(const std::vector<std::string>& texts);
    // The first `count` cells, shown, in order; the rest hidden without listeners.
    const std::vector<Engine::Handle<RandomBoxEntryCellView>>& BuildEntryCells(std::size_t count);
    void ClearEntryCells();
    void SetEntrySectionVisible(bool visible);
    void SetEntryEmptyMessage(std::string text);
    void SetCloseListener(Engine::Callback<void()> action);
    void SetBackgroundListener(Engine::Callback<void()> action);
    void RemoveListeners();
    // The entry list as tall as its grid asks, up to `EntryMaxHeight`, and scrolled back to its start.
    void RebuildContentLayout();

    static constexpr float EntryMaxHeight = 760;
    float EntryListHeight() const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> Background() const;
    Engine::Task<> RebuildNextFrameAsync();
    void OnCloseClicked();
    void OnBackgroundClicked();

    Engine::Handle<Engine::Ui::CanvasGroup> _dimCanvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _popupContainer;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::RectTransform> _iconFrames;
    Engine::Handle<RarityLabelView> _rarityLabel;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _quantityText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::RectTransform> _entrySection;
    Engine::Handle<Engine::Ui::RectTransform> _entryGridContent;
    Engine::Handle<Engine::Ui::ScrollView> _entryScroll;
    Engine::Handle<RandomBoxEntryCellView> _entryCellTemplate;
    Engine::Handle<Engine::Ui::Label> _entryEmptyText;
    Engine::Handle<Engine::Ui::RectTransform> _acquisitionSection;
    Engine::Handle<Engine::Ui::RectTransform> _acquisitionContent;
    Engine::Handle<Engine::Ui::Label> _acquisitionRowTemplate;
    Engine::Handle<Engine::Ui::ScrollView> _acquisitionScroll;
    Engine::Handle<Engine::Ui::Button> _closeButton;

    std::vector<Engine::Handle<RandomBoxEntryCellView>> _pooledEntryCells;
    std::vector<Engine::Handle<RandomBoxEntryCellView>> _activeEntryCells;
    std::vector<Engine::Handle<Engine::Ui::Label>> _pooledAcquisitionRows;
    Engine::Callback<void()> _closeCallback;
    Engine::Callback<void()> _backgroundCallback;
};

} // namespace Quellmark::Ui
