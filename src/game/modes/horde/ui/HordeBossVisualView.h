#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/EnemyConfigs.h"

#include <cstdint>
#include <string_view>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark::Ui {

// A frame that shows an enemy's interface figure, its "_UI" template stretched over the frame at the
// row's own lift and scale; the Horde lobby shows the theme's boss in one. The figure goes when another
// comes, when it is released and when the widget is destroyed.
class HordeBossVisualView final : public Engine::TemplateBound<HordeBossVisualView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeBossVisualView> Declared{"Quellmark.Ui",
                                                                                     "HordeBossVisualView"};
    static constexpr std::string_view LogTag = "[Horde]";
    static constexpr std::string_view EnemyUiAddressableSuffix = "_UI";

    static void DescribeReferences(Engine::ReferenceList<HordeBossVisualView>& list);

    // Loading failures end quietly, with nothing shown.
    Engine::Task<> ShowAsync(EnemyConfig config, Engine::CancellationToken token);
    void ReleaseVisual();
    const Engine::Handle<Engine::SceneObject>& Visual() const { return _visualHandle; }

protected:
    void OnDestroy() override;

private:
    void Place(const Engine::Handle<Engine::SceneObject>& figure, const EnemyConfig& config) const;

    Engine::Handle<Engine::Ui::RectTransform> _visualSlot;
    Engine::Handle<Engine::SceneObject> _visualHandle;
    bool _hasVisualHandle = false;
    // Every show and release counts one, so that only the latest show places what it loaded.
    std::uint32_t _generation = 0;
};

} // namespace Quellmark::Ui
