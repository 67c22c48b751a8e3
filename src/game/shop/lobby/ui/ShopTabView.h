#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Shop {

class ShopSectionBase;

// The shop sub-tab: a scrolled column of the shop's sections, in the order its template lists them,
// and the glide that brings a section's top to the top of the window; where the template holds them,
// the buttons of the shop and event shop sub-tabs and the hidden looks of a selected and another one.
class ShopTabView final : public Engine::TemplateBound<ShopTabView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopTabView> Declared{"Quellmark.Shop", "ShopTabView"};
    static constexpr float DefaultScrollDuration = 0.4f;

    static void DescribeReferences(Engine::ReferenceList<ShopTabView>& list);

    // The sections in display order, as the template lays them out under the scroll content.
    const std::vector<Engine::Handle<ShopSectionBase>>& Sections();
    const Engine::Handle<Engine::Ui::RectTransform>& ScrollContent();
    Engine::Handle<Engine::Ui::ScrollView> ScrollRect();
    float ScrollDuration() const { return _scrollDuration; }
    const Engine::Handle<Engine::Ui::Button>& ShopTabButton() const { return _shopTabButton; }
    const Engine::Handle<Engine::Ui::Button>& EventShopTabButton() const { return _eventShopTabButton; }
    const Engine::Handle<Engine::Ui::Image>& SubTabSelectedLook() const { return _subTabSelectedSprite; }
    const Engine::Handle<Engine::Ui::Image>& SubTabUnselectedLook() const { return _subTabUnselectedSprite; }

    void RebuildScrollLayout();
    // Glides, without being awaited, to where the target's top edge meets the window's; nothing when
    // the content is no taller than the window.
    void ScrollToSection(const Engine::Handle<Engine::Ui::RectTransform>& target);
    // The scroll offset, from the top, at which the target's top edge meets the window's, in
    // [0, maxScroll].
    static float ComputeTargetScrollY(const Engine::Ui::RectTransform& viewport,
                                      const Engine::Ui::RectTransform& content, const Engine::Ui::RectTransform& target,
                                      float maxScroll);

protected:
    void OnDisable() override;

private:
    Engine::Handle<Engine::Ui::RectTransform> _scrollContent;
    Engine::Handle<Engine::Ui::Button> _shopTabButton;
    Engine::Handle<Engine::Ui::Button> _eventShopTabButton;
    Engine::Handle<Engine::Ui::Image> _subTabSelectedSprite;
    Engine::Handle<Engine::Ui::Image> _subTabUnselectedSprite;
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    std::vector<Engine::Handle<ShopSectionBase>> _sections;
    bool _sectionsGathered = false;
    float _scrollDuration = DefaultScrollDuration;
};

} // namespace Quellmark::Shop
