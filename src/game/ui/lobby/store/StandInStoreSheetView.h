#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The stand-in store's face: the plain note that no money moves, the product and its price, buy and
// cancel.
class StandInStoreSheetView final : public Engine::TemplateBound<StandInStoreSheetView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StandInStoreSheetView> Declared{"Quellmark.Ui",
                                                                                       "StandInStoreSheetView"};
    static void DescribeReferences(Engine::ReferenceList<StandInStoreSheetView>& list);

    const Engine::Handle<Engine::Ui::Button>& BuyButton() const { return _buyButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    void SetProduct(std::string text);
    void SetPrice(std::string text);

private:
    Engine::Handle<Engine::Ui::Label> _productText;
    Engine::Handle<Engine::Ui::Label> _priceText;
    Engine::Handle<Engine::Ui::Button> _buyButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
};

} // namespace Quellmark::Ui
