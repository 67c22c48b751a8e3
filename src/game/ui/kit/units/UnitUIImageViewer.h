#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine
namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

struct UnitConfig;

// Shows one unit's animated UI figure inside a rectangle: the figure's template is loaded by the unit's
// config id, and the previous figure goes whenever the unit changes. Only the newest request shows.
class UnitUIImageViewer final : public Engine::TemplateBound<UnitUIImageViewer>
{
public:
    static constexpr std::string_view UiAddressPrefix = "Prefabs/Units/";

    static void DescribeReferences(Engine::ReferenceList<UnitUIImageViewer>& list);

    // Empty for a config without an id.
    static std::string ResolveAddress(const UnitConfig& config);

    void SetUnit(const UnitConfig& config);
    // An empty address clears the viewer; the address already shown keeps its figure.
    void SetAddress(std::string address);
    void Clear();

    const std::string& CurrentAddress() const { return _currentAddress; }
    const Engine::Handle<Engine::SceneObject>& Instance() const { return _instance; }
    // The load under way, for whoever must wait for the figure.
    const Engine::Task<>& LoadTask() const { return _load; }

protected:
    void OnDestroy() override;

private:
    void ReleaseAll();
    Engine::Task<> LoadAsync(std::string address, Engine::CancellationToken token);

    Engine::Handle<Engine::Ui::RectTransform> _content;
    std::string _currentAddress;
    Engine::Handle<Engine::SceneObject> _instance;
    Engine::AssetHandle<Engine::Template> _handle;
    std::shared_ptr<Engine::CancellationSource> _cts;
    Engine::Task<> _load;
};

} // namespace Quellmark
