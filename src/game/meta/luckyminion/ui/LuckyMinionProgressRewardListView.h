#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
class ScrollView;
class Slider;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class LuckyMinionProgressRewardItemView;

// The strip of the season's spin milestones: the overall bar with the spins made, one item a milestone
// made from the template and a fixed last item that is shown or hidden, and a smooth sideways scroll
// that centres an item. Every item's tap comes out as ItemClicked.
class LuckyMinionProgressRewardListView final : public Engine::TemplateBound<LuckyMinionProgressRewardListView>
{
public:
    static constexpr float ScrollDuration = 0.3f;
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionProgressRewardListView>& list);

    const std::vector<Engine::Handle<LuckyMinionProgressRewardItemView>>& Items() const { return _items; }
    void BuildItems(std::int32_t count);
    void SetProgress(float normalized, const std::string& totalSpinsText);
    void ScrollToItem(std::int32_t itemIndex);
    void StopScroll();
    void ClearItems();

    Engine::CallbackList<void(std::int32_t)>& ItemClicked() { return _itemClicked; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hook(const Engine::Handle<LuckyMinionProgressRewardItemView>& item);
    void OnItemClicked(std::int32_t rewardId);
    Engine::Task<> SmoothScrollAsync(float target, Engine::CancellationToken token);

    Engine::Handle<Engine::Ui::Slider> _progressSlider;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    Engine::Handle<Engine::SceneObject> _itemContainer;
    Engine::Handle<LuckyMinionProgressRewardItemView> _itemPrefab;
    Engine::Handle<LuckyMinionProgressRewardItemView> _lastItem;
    std::vector<Engine::Handle<LuckyMinionProgressRewardItemView>> _items;
    std::unique_ptr<Engine::CancellationSource> _scrollCts;
    Engine::CallbackList<void(std::int32_t)> _itemClicked;
};

} // namespace Quellmark::Ui
