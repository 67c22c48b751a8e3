/*
 * Swaps an icon between its own sprite and the ad-removed one. Awake collects both sprites,
 * OnEnable subscribes to membership changes and refreshes, and OnDisable lets go of both services,
 * so a disabled icon hears nothing.
 */
#include "game/ui/lobby/membership/AdRemovalIconView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/messages/ShopMessages.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<AdRemovalIconView> registrar{"AdRemovalIconView"};
} // namespace

using Tavrik::Services::MainInstaller;

void AdRemovalIconView::DescribeReferences(Engine::ReferenceList<AdRemovalIconView>& list)
{
    list.Optional("image", &AdRemovalIconView::_image);
}

void AdRemovalIconView::Awake()
{
    if (!_image)
        _image = Owner().GetComponent<Engine::Ui::Image>();
    // Remembered before the first Refresh can replace it; taken later, the default could turn out
    // to be the ad-removed sprite.
    if (_image)
        _defaultSprite = _image->Sprite();
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
        _adRemovedSprite = ui->FindSprite(AdRemovedSprite);
}

void AdRemovalIconView::OnEnable()
{
    _broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_broker)
        _broker->Subscribe<MembershipStatusChangedMessage>({this, &AdRemovalIconView::OnStatusChanged});
    _memberships = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    // Catches up with a change that came while the icon was disabled, so it has to follow the
    // membership lookup.
    Refresh();
}

void AdRemovalIconView::OnDisable()
{
    if (_broker)
        _broker->Unsubscribe<MembershipStatusChangedMessage>(this);
    _broker.reset();
    _memberships.reset();
}

void AdRemovalIconView::OnStatusChanged(const MembershipStatusChangedMessage&)
{
    Refresh();
}

void AdRemovalIconView::Refresh()
{
    if (!_image)
        return;
    // A missing sprite or service falls back to the default icon.
    const bool removed = _adRemovedSprite && _memberships && _memberships->HasAdRemoval();
    _image->SetSprite(removed ? _adRemovedSprite : _defaultSprite);
}

} // namespace Quellmark::Ui
