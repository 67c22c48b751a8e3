#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One slot of the roulette board: its reward, the highlight that the walk moves and the burst of a win.
class LuckyMinionBoardSlotView final : public Engine::TemplateBound<LuckyMinionBoardSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionBoardSlotView>& list);

    const Engine::Handle<CurrencyIconView>& Icon() const { return _icon; }
    void SetData(StageRewardType type, std::int32_t amount);
    void SetRandomBoxData(std::int32_t randomBoxId, std::int32_t amount);
    void SetHighlight(bool on);
    bool IsHighlighted() const;
    void PlayRewardVfx();
    void HideRewardVfx();
    void ResetState();

private:
    Engine::Handle<CurrencyIconView> _icon;
    Engine::Handle<Engine::SceneObject> _highlightEffect;
    Engine::Handle<Engine::SceneObject> _rewardVfx;
};

} // namespace Quellmark::Ui
