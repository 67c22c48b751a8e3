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

class AcquisitionPathRowView;
class RarityLabelView;

// The detail of one currency or reward kind: its icon in a rarity frame, a rarity badge, its name, how
// many the player holds (or holds against a need), a description and the places to find it. Path rows
// are made as needed and kept; a shorter list hides the rest. Each showing fades the dim in quickly
// while the body bounces in from nothing.
class ItemDetailPopupView final : public Engine::TemplateBound<ItemDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ItemDetailPopupView> Declared{"Quellmark",
                                                                                     "ItemDetailPopupView"};

    static constexpr float DimTargetAlpha = 0.8f;
    static constexpr float DimFadeDuration = 0.15f;
    static constexpr float PanelBounceDuration = 0.25f;

    static void DescribeReferences(Engine::ReferenceList<ItemDetailPopupView>& list);

    void Show();
    void Hide();

    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetRarity(RewardRarity rarity, std::string rarityLabel);
    void SetName(std::string text);
    // An empty text hides the quantity.
    void SetQuantityText(std::string text);
    void SetDescription(std::string text);
    void SetAcquisitionPaths(const std::vector<std::string>* texts);

    void SetCloseListener(Engine::Callback<void()> callback);
    void SetBackgroundListener(Engine::Callback<void()> callback);
    void RemoveListeners();

    void RebuildContentLayout();

    std::size_t AcquisitionRowCount() const { return _acquisitionRows.size(); }
    const Engine::Handle<Engine::Ui::Label>& QuantityText() const { return _quantityText; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    Engine::Handle<Engine::SceneObject> Panel() const;
    void ResetAcquisitionScroll();
    void RebuildUpFrom(Engine::SceneObject* from);
    Engine::Task<> RebuildNextFrameAsync();
    void OnCloseClicked();
    void OnBackgroundClicked();

    Engine::Handle<Engine::Ui::CanvasGroup> _dimCanvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _popupContainer;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _iconFrameImage;
    Engine::Handle<Engine::SceneObject> _iconFrameSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _iconRarityFrames;
    Engine::Handle<RarityLabelView> _rarityLabel;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _quantityText;
    Engine::Handle<Engine::SceneObject> _quantityGroup;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::SceneObject> _acquisitionSection;
    Engine::Handle<Engine::Ui::ScrollView> _acquisitionScrollRect;
    Engine::Handle<Engine::Ui::RectTransform> _acquisitionContent;
    Engine::Handle<AcquisitionPathRowView> _acquisitionRowPrefab;
    Engine::Handle<Engine::Ui::Button> _closeButton;

    std::vector<Engine::Handle<AcquisitionPathRowView>> _acquisitionRows;
    Engine::Callback<void()> _closeCallback;
    Engine::Callback<void()> _backgroundCallback;
};

} // namespace Quellmark
