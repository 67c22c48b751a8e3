/*
 * Lends out image objects made under a fly layer and takes them back hidden. `Rent` reuses the
 * icon returned last, or builds one when none is usable, then sets its size and sprite and shows
 * it. `Return` hides it and puts it back on the idle list, so a rented icon is known only to its
 * renter until then.
 */
#include "game/ui/kit/fly/UiFlyPool.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quellmark {

Engine::Handle<UiFlyPool> UiFlyPool::GetOrCreate(const Engine::Handle<Engine::Ui::RectTransform>& layer)
{
    if (!layer)
        return {};
    if (auto pool = layer->Owner().GetComponent<UiFlyPool>())
        return pool;
    return layer->Owner().AddComponent<UiFlyPool>();
}

UiFlyPool::Item UiFlyPool::Create()
{
    auto object = Engine::SceneObject::Create("FlyIcon", OwnerHandle());
    Item item;
    item.Rect = object->AddComponent<Engine::Ui::RectTransform>();
    item.Image = object->AddComponent<Engine::Ui::Image>();
    item.Image->SetInputTarget(false);
    item.Image->SetKeepsAspect(true);
    return item;
}

UiFlyPool::Item UiFlyPool::Rent(std::shared_ptr<Engine::Sprite> sprite, float size)
{
    Item item;
    // Icons destroyed with something else are dropped on the way.
    while (!_idle.empty() && !item.Rect)
    {
        item = _idle.back();
        _idle.pop_back();
        // The reset keeps the loop going: an icon whose rectangle outlived its image would
        // otherwise end it and fail at `SetSprite`.
        if (!item.Rect || !item.Image)
            item = {};
    }
    if (!item.Rect)
        item = Create();
    item.Rect->SetSizeDelta({size, size});
    item.Image->SetSprite(std::move(sprite));
    item.Rect->Owner().SetActive(true);
    return item;
}

void UiFlyPool::Return(const Item& item)
{
    if (!item.Rect)
        return;
    // An icon goes back once per rent: returned twice, it would be listed twice and shared by two
    // flights.
    item.Rect->Owner().SetActive(false);
    _idle.push_back(item);
}

} // namespace Quellmark
