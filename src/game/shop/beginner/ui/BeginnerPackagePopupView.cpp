/*
 * Draws the popup's tabs, background and package picture, and passes tab taps on by index. Images
 * load asynchronously, so a fast tab change can leave an older load running. Background and
 * picture therefore each have a counter: a request raises it and takes its value along, and a
 * finished load is used only if the value is still current. Loaded assets are held by two scopes,
 * made on first use and disposed with the view.
 */
#include "game/shop/beginner/ui/BeginnerPackagePopupView.h"

#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

void BeginnerPackagePopupView::DescribeReferences(Engine::ReferenceList<BeginnerPackagePopupView>& list)
{
    DescribeBaseReferences(list);
    list.Optional("closeButton", &BeginnerPackagePopupView::_closeButton);
    list.Optional("backgroundImage", &BeginnerPackagePopupView::_backgroundImage);
    list.Optional("pictureRoot", &BeginnerPackagePopupView::_pictureRoot);
    list.Optional("tabList", &BeginnerPackagePopupView::_tabList);
}

void BeginnerPackagePopupView::BuildTabs(const std::vector<std::string>& labels)
{
    // Starts from an empty list, because a reused cell would gain a second listener and report one
    // tap twice.
    ClearTabs();
    if (!_tabList)
        return;
    _tabList->Show(labels.size(), [this, &labels](Engine::SceneObject& cell, std::size_t index) {
        // Ids count from 1 but the reported index from 0: the first tab is `packageTab1` and sends
        // 0.
        cell.SetId("packageTab" + std::to_string(index + 1));
        auto tab = cell.GetComponent<TabButtonView>();
        if (!tab)
            return;
        tab->SetLabel(labels[index]);
        tab->SetSelected(false);
        const int tabIndex = static_cast<int>(index);
        // The index is captured by value, as the callback's own parameters are gone by the time of
        // a tap.
        if (tab->Button())
            tab->Button()->AddListener({this, [this, tabIndex] { _tabClicked.Invoke(tabIndex); }});
    });
}

void BeginnerPackagePopupView::ClearTabs()
{
    if (_tabList)
        _tabList->Clear();
}

void BeginnerPackagePopupView::SetTabIndicator(int index)
{
    if (!_tabList)
        return;
    // Visits all shown tabs, so the former selection is cleared in the same pass; an index that
    // matches none leaves them all unselected.
    for (std::size_t i = 0; i < _tabList->ShownCount(); ++i)
        if (auto cell = _tabList->CellAt(i))
            if (auto tab = cell->GetComponent<TabButtonView>())
                tab->SetSelected(static_cast<int>(i) == index);
}

void BeginnerPackagePopupView::SetBackground(std::string address)
{
    // Raised before the early return, so an empty address also makes a running load stale. The
    // background already on screen stays until another arrives.
    const std::int32_t generation = ++_backgroundGeneration;
    if (!_backgroundImage || address.empty())
        return;
    LoadBackgroundAsync(std::move(address), generation);
}

void BeginnerPackagePopupView::ShowPackageImage(std::string address)
{
    // If picture A is requested as 1 and B as 2, a late A finds the counter at 2 and is dropped.
    // Unlike the background, the old picture goes at once, so the place is empty while the new one
    // loads.
    const std::int32_t generation = ++_pictureGeneration;
    if (_picture)
        _picture->Destroy();
    _picture = {};
    if (!_pictureRoot || address.empty())
        return;
    LoadPackageImageAsync(std::move(address), generation);
}

void BeginnerPackagePopupView::ReleasePackageImage()
{
    // Without this step a load still running at closing would put its picture into the closed
    // popup.
    ++_pictureGeneration;
    if (_picture)
        _picture->Destroy();
    _picture = {};
}

Engine::Task<> BeginnerPackagePopupView::LoadBackgroundAsync(std::string address, std::int32_t generation)
{
    // With no catalogue the scope stays empty and the load ends quietly; the next request tries
    // again.
    if (!_sprites)
        if (auto catalog = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
            _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
    // The local `shared_ptr` keeps the scope alive while the coroutine is suspended.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    auto sprite = co_await sprites->LoadAsync(std::move(address));
    // Tested after the wait, since the tab may have changed or the image gone in the meantime.
    if (sprite && _backgroundImage && generation == _backgroundGeneration)
        _backgroundImage->SetSprite(std::move(sprite));
}

Engine::Task<> BeginnerPackagePopupView::LoadPackageImageAsync(std::string address, std::int32_t generation)
{
    if (!_pictures)
        if (auto catalog = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
            _pictures = std::make_shared<PrefabHandleScope>(catalog->Catalog());
    auto pictures = _pictures;
    if (!pictures)
        co_return;
    auto prefab = co_await pictures->LoadAsync(std::move(address));
    // A stale prefab is never instantiated, so at most the latest request puts a picture under the
    // root.
    if (!prefab || !_pictureRoot || generation != _pictureGeneration)
        co_return;
    _picture = prefab->Instantiate(_pictureRoot);
    _picture->SetActive(true);
    // Overrides the offset saved in the prefab, so pictures sit on their anchor.
    if (auto rect = _picture->GetComponent<Engine::Ui::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
}

void BeginnerPackagePopupView::OnDestroy()
{
    // The picture is destroyed before the scope that holds its prefab is disposed. Either scope
    // may be missing if nothing was ever loaded through it.
    ReleasePackageImage();
    if (_pictures)
        _pictures->Dispose();
    if (_sprites)
        _sprites->Dispose();
}

} // namespace Quellmark::Ui
