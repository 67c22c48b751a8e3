#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CommonMessagePopupView;

// The currency line of the message popup that asks about a price: the currency's icon and what the
// player holds against what is needed, the holding in red when it falls short. It sits inside the
// message popup, whose view it hands on as MessageView.
class CommonCurrencyMessagePopupView final : public Engine::TemplateBound<CommonCurrencyMessagePopupView>
{
public:
    static constexpr std::string_view InsufficientColor = "#FF3B30";
    static constexpr std::string_view AmountFormat = "N0";

    static void DescribeReferences(Engine::ReferenceList<CommonCurrencyMessagePopupView>& list);

    // The message popup's own view, which holds the texts and the buttons.
    CommonMessagePopupView* MessageView();

    void SetCurrencyVisible(bool visible);
    void SetCurrencyIcon(std::shared_ptr<Engine::Sprite> sprite);
    // Both numbers with the separators of `culture`, the language's own ("1.250" in German).
    void SetCurrencyAmount(std::int32_t ownedAmount, std::int32_t requiredAmount,
                           const Engine::NumberCulture& culture = Engine::InvariantCulture);
    void ClearCurrencyAmount();

    static std::string AmountText(std::int32_t ownedAmount, std::int32_t requiredAmount,
                                  const Engine::NumberCulture& culture = Engine::InvariantCulture);

private:
    Engine::Handle<CommonMessagePopupView> _messageView;
    Engine::Handle<Engine::Ui::Image> _currencyIcon;
    Engine::Handle<Engine::Ui::Label> _currencyAmountText;
};

} // namespace Quellmark
