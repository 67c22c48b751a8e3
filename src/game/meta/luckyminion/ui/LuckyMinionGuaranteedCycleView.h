#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "game/contracts/ISkinCatalogService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SkinPreviewView;

// What the guaranteed reward's box may hold, shown one after another: each item pops in, holds and
// shrinks away; a single item pops in again after each hold. A body skin shows as its moving figure.
class LuckyMinionGuaranteedCycleView final : public Engine::TemplateBound<LuckyMinionGuaranteedCycleView>
{
public:
    struct CycleItem
    {
        std::shared_ptr<Engine::Sprite> Icon;
        // A bunker body skin shows as its figure in place of the icon.
        Contracts::SkinDefinitionRef BodySkin;
        std::string DisplayName;
        // 0 for an item that is no skin.
        std::int32_t SkinId = 0;
    };

    static void DescribeReferences(Engine::ReferenceList<LuckyMinionGuaranteedCycleView>& list);

    void Play(const std::vector<CycleItem>& items);
    void Stop();
    bool IsPlaying() const { return _loopCts != nullptr; }
    std::int32_t CurrentSkinId() const { return _currentSkinId; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetVisible(bool visible);
    void ApplyItemVisual(const CycleItem& item);
    Engine::Task<> RunLoopAsync(Engine::CancellationToken token);
    Engine::Task<> ScaleAsync(float from, float to, float duration, Engine::CancellationToken token);
    void SetScale(float scale);
    void FitSkinPreview();

    Engine::Handle<Engine::SceneObject> _itemRoot;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<SkinPreviewView> _skinPreview;
    float _appearDuration = 0.25f;
    float _holdDuration = 1.2f;
    float _disappearDuration = 0.25f;
    float _itemIntervalDelay = 0.05f;
    std::vector<CycleItem> _items;
    std::unique_ptr<Engine::CancellationSource> _loopCts;
    std::int32_t _currentSkinId = 0;
};

} // namespace Quellmark::Ui
