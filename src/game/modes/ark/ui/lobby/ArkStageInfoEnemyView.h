#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/EnemyConfigs.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class HordeBossVisualView;

// One enemy of the Ark stage info: its interface figure in a frame and its name; a tap hands the
// figure to the popup, which shows what it is.
class ArkStageInfoEnemyView final : public Engine::TemplateBound<ArkStageInfoEnemyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkStageInfoEnemyView> Declared{"Quellmark.Ui",
                                                                                       "ArkStageInfoEnemyView"};
    static void DescribeReferences(Engine::ReferenceList<ArkStageInfoEnemyView>& list);

    Engine::Handle<Engine::Ui::RectTransform> AnchorRect() const;
    // Loads the figure; a failed or called-off load leaves the name alone.
    Engine::Task<> BindAsync(EnemyConfig config, std::string localizedName,
                             Engine::Callback<void(ArkStageInfoEnemyView*)> onClicked,
                             Engine::CancellationToken cancellation);
    void ReleaseVisual();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<HordeBossVisualView> _visual;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Callback<void(ArkStageInfoEnemyView*)> _onClicked;
};

} // namespace Quellmark::Ui
