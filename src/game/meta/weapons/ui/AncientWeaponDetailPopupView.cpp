#include "game/meta/weapons/ui/AncientWeaponDetailPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/meta/weapons/ui/AncientWeaponParamFrameView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include <algorithm>

namespace Quellmark::Ui {

const Engine::Color AncientWeaponDetailPopupView::UnownedIconColor{0.2509804f, 0.2509804f, 0.2509804f, 1};

void AncientWeaponDetailPopupView::DescribeReferences(Engine::ReferenceList<AncientWeaponDetailPopupView>& list)
{
    list.Required("nameText", &AncientWeaponDetailPopupView::_nameText);
    list.Required("descriptionText", &AncientWeaponDetailPopupView::_descriptionText);
    list.Required("iconImage", &AncientWeaponDetailPopupView::_iconImage);
    list.Required("paramFrame1", &AncientWeaponDetailPopupView::_paramFrame1);
    list.Required("paramFrame2", &AncientWeaponDetailPopupView::_paramFrame2);
    list.Required("paramFrame3", &AncientWeaponDetailPopupView::_paramFrame3);
    list.Required("unlockButton", &AncientWeaponDetailPopupView::_unlockButton);
    list.Required("unlockCostText", &AncientWeaponDetailPopupView::_unlockCostText);
    list.Required("equipButton", &AncientWeaponDetailPopupView::_equipButton);
    list.Required("unequipButton", &AncientWeaponDetailPopupView::_unequipButton);
    list.Optional("equipRedDot", &AncientWeaponDetailPopupView::_equipRedDot);
    list.Required("closeButton", &AncientWeaponDetailPopupView::_closeButton);
}

Engine::Handle<Engine::Ui::Button> AncientWeaponDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void AncientWeaponDetailPopupView::SetHeader(std::string name, std::string description,
                                             std::shared_ptr<Engine::Sprite> icon, bool owned)
{
    SetPlainText(_nameText, std::move(name));
    // Through the glossary view where the label has one, which turns its markers into links.
    auto glossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
    GlossaryLinkTextView::SetTextOrFallback(glossary.TryGet(), _descriptionText.TryGet(), std::move(description));
    const bool hasIcon = icon != nullptr;
    _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(hasIcon);
    _iconImage->SetColor(owned ? Engine::Color{1, 1, 1, 1} : UnownedIconColor);
}

void AncientWeaponDetailPopupView::SetParamFrame(std::int32_t paramOrder, std::string name,
                                                 std::shared_ptr<Engine::Sprite> icon, std::string currentText,
                                                 std::string nextText, std::int32_t level, std::int32_t maxLevel,
                                                 std::int32_t cost, bool isMax, bool canAfford, bool owned)
{
    const auto frames = ParamFrames();
    if (paramOrder < 1 || paramOrder > static_cast<std::int32_t>(frames.size()))
        return;
    if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
        frame->SetData(std::move(name), std::move(icon), std::move(currentText), std::move(nextText), level, maxLevel,
                       cost, isMax, canAfford, owned);
}

void AncientWeaponDetailPopupView::SetParamFrameShown(std::int32_t paramOrder, bool shown)
{
    const auto frames = ParamFrames();
    if (paramOrder >= 1 && paramOrder <= static_cast<std::int32_t>(frames.size()))
        if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
            frame->Owner().SetActive(shown);
}

bool AncientWeaponDetailPopupView::IsParamFrameShown(std::int32_t paramOrder) const
{
    const auto frames = ParamFrames();
    if (paramOrder < 1 || paramOrder > static_cast<std::int32_t>(frames.size()))
        return false;
    const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)];
    return frame && frame->Owner().IsActiveSelf();
}

void AncientWeaponDetailPopupView::SetPurchaseState(std::int32_t cost)
{
    _unlockButton->Owner().SetActive(true);
    _unlockCostText->SetText(Engine::Format(CostFormat, std::to_string(cost)));
    _equipButton->Owner().SetActive(false);
    _unequipButton->Owner().SetActive(false);
}

void AncientWeaponDetailPopupView::SetEquipState(std::int32_t weaponId, bool isEquipped)
{
    if (_equipRedDot)
        _equipRedDot->SetNodePath(Contracts::RedDotPaths::AncientWeaponEquipLeaf(weaponId));
    _unlockButton->Owner().SetActive(false);
    _equipButton->Owner().SetActive(!isEquipped);
    _unequipButton->Owner().SetActive(isEquipped);
}

float AncientWeaponDetailPopupView::PlayParamLockBreak()
{
    float longest = 0;
    for (const auto& frame : ParamFrames())
    {
        if (!frame)
            continue;
        frame->PlayLockBreak();
        longest = std::max(longest, frame->LockBreakDurationSeconds());
    }
    return longest;
}

void AncientWeaponDetailPopupView::PlayParamUpgradeEffect(std::int32_t paramOrder)
{
    const auto frames = ParamFrames();
    if (paramOrder >= 1 && paramOrder <= static_cast<std::int32_t>(frames.size()))
        if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
            frame->PlayUpgradeEffect();
}

std::string AncientWeaponDetailPopupView::DescriptionText() const
{
    return _descriptionText->Text();
}

bool AncientWeaponDetailPopupView::IsPurchaseShown() const
{
    return _unlockButton->Owner().IsActiveSelf();
}

bool AncientWeaponDetailPopupView::IsEquipShown() const
{
    return _equipButton->Owner().IsActiveSelf();
}

bool AncientWeaponDetailPopupView::IsUnequipShown() const
{
    return _unequipButton->Owner().IsActiveSelf();
}

} // namespace Quellmark::Ui
