/*
 * Runs the package popup: on opening it takes a copy of the unlocked packages, builds one tab for
 * each and hands the chosen package to a section, which draws it and answers the action button. A
 * tab index is also an index into the copied list, so the two must keep the same order. State
 * messages refresh the section but leave the tabs alone. Closing stops the section and clears what
 * the opening set up, so the next opening starts afresh.
 */
#include "game/shop/beginner/ui/BeginnerPackagePopupPresenter.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/beginner/ui/BeginnerPackageSection.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<BeginnerPackagePopupPresenter> registrar;
} // namespace

using Tavrik::Services::MainInstaller;

// Copies only the base. The section, broker, package list and tab index take their defaults, so a
// copy never shares a running section.
BeginnerPackagePopupPresenter::BeginnerPackagePopupPresenter(const BeginnerPackagePopupPresenter& other)
    : ViewPresenter(other)
{}

void BeginnerPackagePopupPresenter::OnOpened()
{
    auto services = BeginnerPackageSection::Services::Resolve();
    _packages = services ? services->Packages->GetPackages() : std::vector<BeginnerPackageConfig>{};
    // Missing services leave the list empty, and `||` stops there, so `services` is dereferenced
    // only when it holds a value.
    if (_packages.empty() || services->Packages->IsAllCompleted())
    {
        Close();
        return;
    }
    std::vector<std::string> labels;
    for (const auto& package : _packages)
        labels.push_back(services->Localization->Get(package.DisplayNameKey));
    View().BuildTabs(labels);
    // Moves the services out of the local, so nothing below may read them; the labels had to be
    // fetched first.
    _section = std::make_shared<BeginnerPackageSection>(std::move(*services),
                                                        Engine::Handle<BeginnerPackageViewBase>(&View()));
    Bind(View().CloseButton(), {this, &BeginnerPackagePopupPresenter::OnCloseClicked});
    Bind(View().ActionButton(), {this, &BeginnerPackagePopupPresenter::OnActionClicked});
    Listen(&BeginnerPackagePopupView::TabClicked, {this, &BeginnerPackagePopupPresenter::OnTabClicked});
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_messageBroker)
        Subscribe<BeginnerPackageStateChangedMessage>(_messageBroker,
                                                      {this, &BeginnerPackagePopupPresenter::OnStateChanged});
    // Last, because `SelectTab` does nothing without a section and needs the tabs to mark one of
    // them.
    SelectTab(FirstIncompleteTab());
}

void BeginnerPackagePopupPresenter::OnClosed()
{
    // The section does not exist if the opening ended early. `Stop` comes before `reset`, which
    // drops only this owner's share and would not end work that holds another.
    if (_section)
        _section->Stop();
    _section.reset();
    UiAnimationUtility::KillAll(this);
    View().ClearTabs();
    View().ReleasePackageImage();
    _messageBroker.reset();
    _packages.clear();
    _currentTabIndex = -1;
}

// Unbought packages come before bought ones with days left. If the first is finished, the second
// has days left and the third is unbought, the result is 2; once the third is bought it is 1. With
// all claimed it is the last tab, and an empty list gives -1, which `SelectTab` rejects.
int BeginnerPackagePopupPresenter::FirstIncompleteTab() const
{
    const auto services = BeginnerPackageSection::Services::Resolve();
    if (!services)
        return 0;
    for (std::size_t i = 0; i < _packages.size(); ++i)
        if (!services->Packages->IsPurchased(_packages[i].PackageId))
            return static_cast<int>(i);
    for (std::size_t i = 0; i < _packages.size(); ++i)
        if (!services->Packages->IsAllClaimed(_packages[i].PackageId))
            return static_cast<int>(i);
    return static_cast<int>(_packages.size()) - 1;
}

void BeginnerPackagePopupPresenter::SelectTab(int index)
{
    // The negative check must precede the cast to `size_t`, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(_packages.size()) || !_section)
        return;
    _currentTabIndex = index;
    const auto& package = _packages[static_cast<std::size_t>(index)];
    View().SetBackground(package.BackgroundAddressable);
    View().ShowPackageImage(package.ImageAddressable);
    View().SetTabIndicator(index);
    _section->Show(package);
}

void BeginnerPackagePopupPresenter::OnTabClicked(int index)
{
    SelectTab(index);
}

void BeginnerPackagePopupPresenter::OnCloseClicked()
{
    Close();
}

void BeginnerPackagePopupPresenter::OnActionClicked()
{
    if (_section)
        _section->OnActionClicked();
}

void BeginnerPackagePopupPresenter::OnStateChanged(const BeginnerPackageStateChangedMessage&)
{
    // The message carries nothing that is read here; the section fetches the new state itself.
    if (_section)
        _section->Refresh();
}

} // namespace Quellmark::Ui
