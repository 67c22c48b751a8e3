#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/lists/VerticalVirtualList.h"

#include <cstddef>

namespace Engine::Ui {
class ScrollView;
}

namespace Quellmark {

// What every row of a `VirtualList` shares: what shows an item in a row.
struct VirtualListContext
{
    Engine::Callback<void(Engine::SceneObject& cell, std::size_t index)> Fill;
};

// A row of the kit's list: hands its object and its item's index to the list's fill.
class VirtualListCell final : public VerticalVirtualListCell<std::size_t, VirtualListContext>
{
public:
    VirtualListCell() = default;
    VirtualListCell(const VirtualListCell&) = default;

    void UpdateContent(const std::size_t& index) override;
};

// The kit's vertical virtual list, whose items are the indices of what its owner keeps.
class VirtualList final : public VerticalVirtualList<std::size_t, VirtualListContext>
{
public:
    VirtualList() = default;
    VirtualList(const VirtualList&) = default;

    // Shows `count` rows, each filled by `fill` with its index as it comes into sight.
    void Show(std::size_t count, Engine::Callback<void(Engine::SceneObject&, std::size_t)> fill);
    // The row that shows the item at `index`, while it is in sight.
    Engine::Handle<Engine::SceneObject> ShownCell(std::size_t index) const;
};

// A long list by template: the rows of `cellTemplate` in a list that makes only those in sight and a
// couple beyond, so a list of thousands holds a dozen rows. `Show(count, fill)` hands each row that
// comes into sight to `fill` with its index, and again whenever it is handed on to another index; no
// row shows the empty state, and `ShowWaiting` shows the waiting state over the rows until the next
// `Show`. `kit/VirtualList` is the list with the kit's two states, stretched over the rectangle it is put
// in; a screen includes it by id and gives it its row with `SetCellTemplate`, or writes its own template
// with a `cellTemplate` of its own.
//
//     <Rect name="Mails" ...> <Include id="mailList" template="kit/VirtualList"/> </Rect>
//     <Include id="mailCell" template="lobby/MailCell" active="false"/>
class VirtualListView final : public Engine::TemplateBound<VirtualListView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<VirtualListView>& list);

    // The row that the list copies; before the first `Show`. It stays inactive.
    void SetCellTemplate(Engine::Handle<Engine::SceneObject> cell);
    // `fill` may not show the list again.
    void Show(std::size_t count, Engine::Callback<void(Engine::SceneObject&, std::size_t)> fill);
    void ShowWaiting();
    bool IsWaiting() const;

    std::size_t ItemCount() const;
    Engine::Handle<Engine::SceneObject> ShownCell(std::size_t index) const;
    void JumpTo(std::size_t index);
    // Glides to the item, its middle at `alignment` of the viewport from the top, over `duration` s.
    void ScrollTo(std::size_t index, float duration, float alignment = 0.5f);
    const Engine::Handle<VirtualList>& List() const { return _list; }

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    VirtualList& EnsureList();

    Engine::Handle<Engine::Ui::ScrollView> _scroll;
    Engine::Handle<Engine::SceneObject> _cellTemplate;
    Engine::Handle<Engine::SceneObject> _emptyStateRoot;
    Engine::Handle<Engine::SceneObject> _waitingRoot;
    Engine::Handle<VirtualList> _list;
};

} // namespace Quellmark
