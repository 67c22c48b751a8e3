#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Button;
class RectTransform;
class InputField;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The coupon popup's face. Its field keeps a clean code at every keystroke: ASCII letters and digits
// alone, upper-cased, at most 20.
class CouponInputPopupView final : public Engine::TemplateBound<CouponInputPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CouponInputPopupView> Declared{"Quellmark.Ui",
                                                                                      "CouponInputPopupView"};
    static constexpr std::size_t CouponCodeMaxLength = 20;

    static void DescribeReferences(Engine::ReferenceList<CouponInputPopupView>& list);

    static bool IsAllowedCouponChar(char c);
    static std::string SanitizeCouponCode(std::string_view rawText);

    // Empty without a field.
    std::string CouponCode() const;
    void SetTitle(std::string text);
    void SetPlaceholder(std::string text);
    // An empty label keeps the one the template shows.
    void SetConfirmText(std::string text);
    void SetCancelText(std::string text);
    // The buttons and the field.
    void SetInteractable(bool interactable);
    void SetConfirmListener(Engine::Callback<void()> callback);
    void SetCancelListener(Engine::Callback<void()> callback);
    void SetBackgroundListener(Engine::Callback<void()> callback);
    void RemoveListeners();
    // Empties the field and starts keeping it clean.
    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::InputField>& InputField() const { return _couponInputField; }

private:
    void HandleInputChanged(const std::string& value);
    void HandleConfirmClick();
    void HandleCancelClick();
    void HandleBackgroundClick();
    Engine::Handle<Engine::Ui::Button> BackgroundButton();

    Engine::Handle<Engine::Ui::RectTransform> _panel;
    Engine::Handle<Engine::Ui::Button> _backgroundButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::InputField> _couponInputField;
    Engine::Handle<Engine::Ui::Label> _placeholderText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::Ui::Label> _confirmText;
    Engine::Handle<Engine::Ui::Label> _cancelText;
    Engine::Callback<void()> _confirmCallback;
    Engine::Callback<void()> _cancelCallback;
    Engine::Callback<void()> _backgroundCallback;
    bool _isSanitizing = false;
};

} // namespace Quellmark::Ui
