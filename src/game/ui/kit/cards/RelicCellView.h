#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/cards/EnhanceArrowBob.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class RedDotView;

// One relic's cell: its icon (a dark silhouette while it is not owned), name, level, the bar of spare
// copies towards the next upgrade ("MAX" in gold at the top level), an arrow that bobs while an upgrade
// is affordable, and a count where a list shows how many were received. A cell for show only takes
// no taps.
class RelicCellView final : public Engine::TemplateBound<RelicCellView>
{
public:
    static const Engine::Color OwnedIconColor;
    static const Engine::Color UnownedIconColor;
    static const Engine::Color ProgressTextColor;
    static const Engine::Color MaxProgressTextColor;
    static constexpr float EnhanceArrowBobOffsetY = EnhanceArrowBob::OffsetY;
    static constexpr float EnhanceArrowBobDuration = EnhanceArrowBob::Duration;

    static void DescribeReferences(Engine::ReferenceList<RelicCellView>& list);

    std::int32_t RelicId() const { return _relicId; }
    void SetOwned(std::int32_t relicId, std::string relicName, std::int32_t level, std::int32_t copies,
                  std::int32_t requiredCopies, bool isMaxLevel, bool canUpgrade);
    void SetUnowned(std::int32_t relicId, std::string relicName, std::int32_t requiredCopies);
    void ConfigureForDisplay(std::int32_t relicId, std::string relicName, std::int32_t level, std::int32_t copies,
                             std::int32_t requiredCopies, bool isMaxLevel, bool canUpgrade);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetCount(std::int32_t count);
    // An empty path shows no badge.
    void SetEnhanceRedDotPath(std::string path);
    void SetNewRedDotPath(std::string path);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetProgress(std::string text, Engine::Color color, float fill);
    void OnClicked();

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::Label> _countText;
    Engine::Handle<Engine::Ui::Image> _progressFill;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<RedDotView> _enhanceRedDot;
    Engine::Handle<RedDotView> _newRedDot;
    Engine::Handle<Engine::Ui::RectTransform> _enhanceArrow;

    Engine::Callback<void(std::int32_t)> _clicked;
    bool _clickWired = false;
    std::int32_t _relicId = 0;
    EnhanceArrowBob _arrowBob;
};

} // namespace Quellmark
