/*
 * Extends the confirm popup with a number that its owner steps up and down. The owner sets one
 * listener for each button, answers a tap by pushing the new count through SetQuantity, and ends
 * with RemoveListeners, which also covers the base popup's listeners. The view itself never
 * changes the number on a tap.
 */
#pragma once

#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"

namespace Quellmark {

// The purchase question with a counter: minus and plus buttons around the quantity.
class ShopItemQuantityPopupView final : public ShopItemConfirmPopupView
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ShopItemQuantityPopupView> Declared{"Quellmark",
                                                                                           "ShopItemQuantityPopupView"};

    static void DescribeReferences(Engine::ReferenceList<ShopItemQuantityPopupView>& list);

    void SetQuantity(std::int32_t quantity);
    void SetMinusListener(Engine::Callback<void()> callback);
    void SetPlusListener(Engine::Callback<void()> callback);
    void RemoveListeners() override;

    const Engine::Handle<Engine::Ui::Button>& MinusButton() const { return _minusButton; }
    const Engine::Handle<Engine::Ui::Button>& PlusButton() const { return _plusButton; }
    const Engine::Handle<Engine::Ui::Label>& QuantityText() const { return _quantityText; }

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnMinusClicked();
    void OnPlusClicked();

    // These parts are listed as optional, so a template may leave one out and its handle then
    // stays empty.
    Engine::Handle<Engine::Ui::Button> _minusButton;
    Engine::Handle<Engine::Ui::Button> _plusButton;
    Engine::Handle<Engine::Ui::Label> _quantityText;
    Engine::Handle<Engine::Ui::Label> _minusLabel;
    Engine::Handle<Engine::Ui::Label> _plusLabel;
    // Empty until a listener is set and again after RemoveListeners; a click then does nothing.
    Engine::Callback<void()> _minusCallback;
    Engine::Callback<void()> _plusCallback;
};

} // namespace Quellmark
