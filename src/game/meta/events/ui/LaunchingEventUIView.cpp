/*
 * Draws the reward track from a list of rows and reuses the item objects between draws. Items are
 * cloned until there are enough, filled in list order, and the surplus is switched off. `_items`
 * only grows, so an index stays with the same object.
 */
#include "game/meta/events/ui/LaunchingEventUIView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/events/ui/LaunchingEventItemUIView.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark {

void LaunchingEventUIView::DescribeReferences(Engine::ReferenceList<LaunchingEventUIView>& list)
{
    list.Optional("closeButton", &LaunchingEventUIView::_closeButton);
    list.Optional("backgroundButton", &LaunchingEventUIView::_backgroundButton);
    list.Optional("itemContainer", &LaunchingEventUIView::_itemContainer);
    list.Optional("itemPrefab", &LaunchingEventUIView::_itemPrefab);
}

Engine::Handle<Engine::Ui::Button> LaunchingEventUIView::BackgroundButton() const
{
    // An explicit reference wins over the popup frame's background; with neither, the handle is
    // empty.
    if (_backgroundButton)
        return _backgroundButton;
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void LaunchingEventUIView::BuildItems(const std::vector<LaunchingEventItemData>& items,
                                      Engine::Callback<void(std::int32_t)> onClaim)
{
    if (!_itemContainer || !_itemPrefab)
        return;
    if (!_placedChildrenHidden)
    {
        // Done once, before the first clone: on later calls the container also holds the clones.
        _placedChildrenHidden = true;
        for (std::size_t i = 0; i < _itemContainer->ChildCount(); ++i)
            _itemContainer->Child(i)->SetActive(false);
    }
    while (_items.size() < items.size())
    {
        auto object = Engine::SceneObject::Clone(_itemPrefab->OwnerHandle(), _itemContainer);
        object->Transform().SetLocalScale({1, 1});
        _items.push_back(object->GetComponent<LaunchingEventItemUIView>());
    }
    for (std::size_t i = 0; i < _items.size(); ++i)
    {
        // An empty handle still holds its index, which lets the growth loop above come to an end.
        if (!_items[i])
            continue;
        const bool shown = i < items.size();
        _items[i]->Owner().SetActive(shown);
        if (!shown)
            continue;
        const auto& item = items[i];
        _items[i]->Owner().SetId("launchingItem" + std::to_string(item.Config.Id));
        // The callback keeps the id by value, because `items` belongs to the caller and may be
        // gone by the time of a tap.
        _items[i]->SetData(item.Config, item.StageLabel, item.IsCleared, item.IsClaimed,
                           {onClaim.Owner(), [onClaim, id = item.Config.Id] { onClaim(id); }}, i + 1 < items.size());
    }
    if (auto rect = _itemContainer->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

} // namespace Quellmark
