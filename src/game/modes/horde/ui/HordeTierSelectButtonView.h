#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/HordeConfigs.h"

namespace Engine {
class SceneObject;
}

namespace Quellmark::Ui {

class HordeTierIconView;

// One tier's button of the ranking's reward tab: the tier's badge, which takes the tap, the mark of the
// player's own tier and the mark of the selected button.
class HordeTierSelectButtonView final : public Engine::TemplateBound<HordeTierSelectButtonView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<HordeTierSelectButtonView>& list);

    void Initialize(std::int32_t tier, bool isMyTier, Engine::Callback<void(HordeTierSelectButtonView*)> onSelected);
    void SetSelected(bool selected);
    void SetMyPosition(bool isMyTier);
    // None without a badge.
    HordeTier Tier() const;

protected:
    void OnDestroy() override;

private:
    void OnBadgeClicked();

    Engine::Handle<HordeTierIconView> _tierIcon;
    Engine::Handle<Engine::SceneObject> _myPositionIndicator;
    Engine::Handle<Engine::SceneObject> _selectedIndicator;
    Engine::Callback<void(HordeTierSelectButtonView*)> _onSelected;
    bool _clickHooked = false;
};

} // namespace Quellmark::Ui
