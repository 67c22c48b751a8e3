#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Engine::Ui {
class Button;
}

namespace Quellmark {

class LaunchingEventItemUIView;
struct LaunchingEventItemData;

// The launching event: its rewards as a track from the farthest condition at the top to the nearest at
// the bottom, one item a reward made from `itemPrefab` into `itemContainer` and kept for later openings,
// and the close and background buttons.
class LaunchingEventUIView final : public Engine::TemplateBound<LaunchingEventUIView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LaunchingEventUIView> Declared{"Quellmark.Ui",
                                                                                      "LaunchingEventUIView"};

    static void DescribeReferences(Engine::ReferenceList<LaunchingEventUIView>& list);

    // A tap on an item hands its row's id to `onClaim`. Every item but the last links down to the next.
    void BuildItems(const std::vector<LaunchingEventItemData>& items, Engine::Callback<void(std::int32_t)> onClaim);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    const std::vector<Engine::Handle<LaunchingEventItemUIView>>& Items() const { return _items; }

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _backgroundButton;
    Engine::Handle<Engine::SceneObject> _itemContainer;
    Engine::Handle<LaunchingEventItemUIView> _itemPrefab;
    std::vector<Engine::Handle<LaunchingEventItemUIView>> _items;
    bool _placedChildrenHidden = false;
};

} // namespace Quellmark
