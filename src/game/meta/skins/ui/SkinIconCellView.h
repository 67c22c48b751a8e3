#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/ISkinCatalogService.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

// One skin group of the collection's grid: the group's icon on its rarity's tile, a star a rank filled
// up to the rank shown, a lock over a group not owned, a ring on the chosen one, a check on the worn
// one and the dot of something to do. A tap reports the group.
class SkinIconCellView final : public Engine::TemplateBound<SkinIconCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkinIconCellView>& list);

    void Bind(const Contracts::SkinDefinition& head, Engine::Callback<void(const std::string&)> onClicked);
    void SetState(std::int32_t rank, bool owned, bool selected, bool equipped);

    const std::string& GroupKey() const { return _groupKey; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    std::int32_t FilledStars() const;
    bool IsLockedShown() const;
    bool IsSelectedShown() const;
    bool IsEquippedShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    Engine::Task<> LoadIconAsync(std::string address);

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _rarityFrames;
    Engine::Handle<Engine::Ui::Image> _star0;
    Engine::Handle<Engine::Ui::Image> _star1;
    Engine::Handle<Engine::Ui::Image> _star2;
    Engine::Handle<Engine::Ui::Image> _starFilledSprite;
    Engine::Handle<Engine::Ui::Image> _starEmptySprite;
    Engine::Handle<Engine::SceneObject> _lockedOverlay;
    Engine::Handle<Engine::SceneObject> _selectedOverlay;
    Engine::Handle<Engine::SceneObject> _equippedOverlay;
    Engine::Handle<RedDotView> _actionableRedDot;
    std::vector<std::shared_ptr<Engine::Sprite>> _frames;
    std::shared_ptr<Engine::Sprite> _filled;
    std::shared_ptr<Engine::Sprite> _empty;
    std::string _groupKey;
    Engine::Callback<void(const std::string&)> _onClicked;
    std::int32_t _iconGeneration = 0;
    std::int32_t _filledStars = 0;
};

} // namespace Quellmark::Ui
