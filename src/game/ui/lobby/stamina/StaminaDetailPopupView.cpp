/*
 * Writes ready-made texts and button looks into the parts of a popup template and keeps no stamina
 * numbers of its own. Each part is an optional reference, so the code here tests a handle before
 * it reads through it. The ad and gem setters share SetBackground and one image for the
 * unavailable look.
 */
#include "game/ui/lobby/stamina/StaminaDetailPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void StaminaDetailPopupView::DescribeReferences(Engine::ReferenceList<StaminaDetailPopupView>& list)
{
    list.Optional("closeButton", &StaminaDetailPopupView::_closeButton);
    list.Optional("dailyResetTimerText", &StaminaDetailPopupView::_dailyResetTimerText);
    list.Optional("adButton", &StaminaDetailPopupView::_adButton);
    list.Optional("adCountText", &StaminaDetailPopupView::_adCountText);
    list.Optional("adAmountText", &StaminaDetailPopupView::_adAmountText);
    list.Optional("adAvailableSprite", &StaminaDetailPopupView::_adAvailableSprite);
    list.Optional("gemButton", &StaminaDetailPopupView::_gemButton);
    list.Optional("gemCostText", &StaminaDetailPopupView::_gemCostText);
    list.Optional("gemAmountText", &StaminaDetailPopupView::_gemAmountText);
    list.Optional("gemAvailableSprite", &StaminaDetailPopupView::_gemAvailableSprite);
    list.Optional("unavailableSprite", &StaminaDetailPopupView::_unavailableSprite);
    list.Optional("packageRoot", &StaminaDetailPopupView::_packageRoot);
    list.Optional("packageButton", &StaminaDetailPopupView::_packageButton);
    list.Optional("packagePriceText", &StaminaDetailPopupView::_packagePriceText);
    list.Optional("packageStaminaText", &StaminaDetailPopupView::_packageStaminaText);
    list.Optional("packageTicketText", &StaminaDetailPopupView::_packageTicketText);
}

Engine::Handle<Engine::Ui::Button> StaminaDetailPopupView::DimBackground() const
{
    // The dim belongs to the popup frame on the same object, so it is asked for on each call.
    // Without a frame the result is an empty handle.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void StaminaDetailPopupView::SetDailyResetTimer(std::string text)
{
    SetPlainText(_dailyResetTimerText, std::move(text));
}

void StaminaDetailPopupView::SetAdCount(std::string text)
{
    SetPlainText(_adCountText, std::move(text));
}

void StaminaDetailPopupView::SetAdAmount(std::string text)
{
    SetPlainText(_adAmountText, std::move(text));
}

void StaminaDetailPopupView::SetAdAvailable(bool available)
{
    // The button's face is the Image on the button's own object. Only its sprite changes here;
    // whether the button can be pressed is left as it was.
    if (_adButton)
        SetBackground(_adButton->Owner().GetComponent<Engine::Ui::Image>(),
                      available ? _adAvailableSprite : _unavailableSprite);
}

void StaminaDetailPopupView::SetGemCost(std::string text)
{
    SetPlainText(_gemCostText, std::move(text));
}

void StaminaDetailPopupView::SetGemAmount(std::string text)
{
    SetPlainText(_gemAmountText, std::move(text));
}

void StaminaDetailPopupView::SetGemAvailable(bool available)
{
    // The available look is the gem button's own, but the unavailable one is shared with the ad
    // button, so a new image there changes both.
    if (_gemButton)
        SetBackground(_gemButton->Owner().GetComponent<Engine::Ui::Image>(),
                      available ? _gemAvailableSprite : _unavailableSprite);
}

void StaminaDetailPopupView::SetPackageVisible(bool visible)
{
    // Acts only on a real change, so a repeated call with the same value leaves the object alone.
    if (_packageRoot && _packageRoot->IsActiveSelf() != visible)
        _packageRoot->SetActive(visible);
}

bool StaminaDetailPopupView::IsPackageVisible() const
{
    // Reads the root's own flag, so a hidden parent doesn't count. A template without a package
    // root gives false.
    return _packageRoot && _packageRoot->IsActiveSelf();
}

void StaminaDetailPopupView::SetPackagePrice(std::string text)
{
    SetPlainText(_packagePriceText, std::move(text));
}

void StaminaDetailPopupView::SetPackageStaminaAmount(std::string text)
{
    SetPlainText(_packageStaminaText, std::move(text));
}

void StaminaDetailPopupView::SetPackageTicketAmount(std::string text)
{
    SetPlainText(_packageTicketText, std::move(text));
}

void StaminaDetailPopupView::SetBackground(const Engine::Handle<Engine::Ui::Image>& target,
                                           const Engine::Handle<Engine::Ui::Image>& source)
{
    // Takes over the sprite alone, so the source can stay hidden. If either image is missing, the
    // target keeps the sprite it has.
    if (target && source)
        target->SetSprite(source->Sprite());
}

} // namespace Quellmark::Ui
