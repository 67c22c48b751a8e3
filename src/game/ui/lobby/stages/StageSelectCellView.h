#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IStageService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

// One stage of the stage list: its name, picture and state (selected, locked, coming soon), the hint
// that names the stage to clear first, its newly-unlocked dot and, for a stage that drops stage boxes,
// the box with today's count. Its three buttons raise events that carry the cell's stage id.
class StageSelectCellView final : public Engine::TemplateBound<StageSelectCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<StageSelectCellView>& list);

    std::int32_t StageId() const { return _stageId; }
    Engine::CallbackList<void(std::int32_t)>& MainClicked() { return _mainClicked; }
    Engine::CallbackList<void(std::int32_t)>& InfoClicked() { return _infoClicked; }
    Engine::CallbackList<void(std::int32_t)>& StageBoxClicked() { return _stageBoxClicked; }

    void Bind(std::int32_t stageId, const std::string& displayName, Contracts::StageButtonState state,
              const std::string& lockHint);
    void SetState(Contracts::StageButtonState state);
    void SetRedDotPath(const std::string& path);
    // An absent sprite leaves the picture the template has.
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    void SetStageBox(std::shared_ptr<Engine::Sprite> icon, const std::string& countText);
    void SetStageBoxCount(const std::string& countText);
    void HideStageBox();

    const Engine::Handle<Engine::Ui::Button>& MainButton() const { return _mainButton; }
    const Engine::Handle<Engine::Ui::Button>& InfoButton() const { return _infoButton; }
    bool IsStageBoxShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMainClicked();
    void OnInfoClicked();
    void OnStageBoxClicked();

    std::int32_t _stageId = 0;
    Engine::CallbackList<void(std::int32_t)> _mainClicked;
    Engine::CallbackList<void(std::int32_t)> _infoClicked;
    Engine::CallbackList<void(std::int32_t)> _stageBoxClicked;

    Engine::Handle<Engine::Ui::Button> _mainButton;
    Engine::Handle<Engine::Ui::Button> _infoButton;
    Engine::Handle<Engine::Ui::Label> _stageNameText;
    Engine::Handle<Engine::Ui::Label> _lockHintText;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _selectedFrame;
    Engine::Handle<Engine::SceneObject> _arrowBox;
    Engine::Handle<Engine::SceneObject> _currentBadge;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::SceneObject> _comingSoonOverlay;
    Engine::Handle<RedDotView> _redDot;
    Engine::Handle<Engine::SceneObject> _stageBoxRoot;
    Engine::Handle<Engine::Ui::Button> _stageBoxButton;
    Engine::Handle<Engine::Ui::Image> _stageBoxIcon;
    Engine::Handle<Engine::Ui::Label> _stageBoxCountText;
};

} // namespace Quellmark::Ui
