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
class Label;
} // namespace Ui
} // namespace Engine

namespace Quellmark::Ui {

// One candidate of a skin selection box: the skin's icon on its rarity's tile, its name and the mark
// of the pick. A tap on the line picks it; a tap on the icon opens the skin's detail.
class SkinSelectionSimpleItemUI final : public Engine::TemplateBound<SkinSelectionSimpleItemUI>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkinSelectionSimpleItemUI>& list);

    void Bind(const Contracts::SkinDefinition& definition, std::string displayName,
              Engine::Callback<void(std::int32_t)> onClicked, Engine::Callback<void(std::int32_t)> onIconClicked);
    void SetSelected(bool selected);
    bool IsSelected() const;
    std::int32_t SkinId() const { return _skinId; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Engine::Handle<Engine::Ui::Button>& IconButton() const { return _iconButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void OnIconClicked();
    Engine::Task<> LoadIconAsync(std::string address);

    Engine::Handle<Engine::Ui::Label> _label;
    Engine::Handle<Engine::Ui::Image> _itemIcon;
    Engine::Handle<Engine::Ui::Image> _itemBg;
    Engine::Handle<Engine::SceneObject> _selectedMark;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Button> _iconButton;
    Engine::Handle<Engine::SceneObject> _rarityFrames;
    std::vector<std::shared_ptr<Engine::Sprite>> _frames;
    std::int32_t _skinId = 0;
    Engine::Callback<void(std::int32_t)> _onClicked;
    Engine::Callback<void(std::int32_t)> _onIconClicked;
    std::int32_t _iconGeneration = 0;
};

} // namespace Quellmark::Ui
