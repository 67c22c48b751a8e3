#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/meta/tutorial/TutorialOverlays.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

namespace Contracts {
class ITutorialTargetRegistry;
}

// The pointing hand.
class ITutorialPointerView
{
public:
    virtual ~ITutorialPointerView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void PlaceAtTarget(const Engine::Ui::RectTransform& target, Engine::Vector2 anchoredOffset) = 0;
};

// The hand's object: it stands at the centre of its target, moved by the offset and by its own
// offset, which keeps the fingertip on the target rather than the hand's middle.
class TutorialPointerView final : public Engine::TemplateBound<TutorialPointerView>, public ITutorialPointerView
{
public:
    static void DescribeReferences(Engine::ReferenceList<TutorialPointerView>& list);

    void SetPointerLocalOffset(Engine::Vector2 offset) { _pointerLocalOffset = offset; }
    void SetVisible(bool visible) override;
    void PlaceAtTarget(const Engine::Ui::RectTransform& target, Engine::Vector2 anchoredOffset) override;
    bool IsShown() const;
    Engine::Handle<Engine::Ui::RectTransform> PointerRoot() const;

private:
    Engine::Handle<Engine::Ui::RectTransform> _pointerRoot;
    Engine::Vector2 _pointerLocalOffset{60, -60};
};

// Places the hand beside a registered target once; it does not follow the target.
class TutorialPointerService final : public ITutorialPointerService
{
public:
    explicit TutorialPointerService(const Contracts::ITutorialTargetRegistry& targets);

    // The view is dropped once its owner is gone.
    void SetView(ITutorialPointerView* view, Engine::OwnerRef viewOwner = {})
    {
        _view = view;
        _viewOwner = std::move(viewOwner);
    }
    Engine::Task<> ShowAsync(std::string_view targetId, Engine::Vector2 offset) override;
    void Hide() override;

private:
    const Contracts::ITutorialTargetRegistry& _targets;
    ITutorialPointerView* View() const { return _view && _viewOwner.IsAlive() ? _view : nullptr; }

    ITutorialPointerView* _view = nullptr;
    Engine::OwnerRef _viewOwner;
};

} // namespace Quellmark
