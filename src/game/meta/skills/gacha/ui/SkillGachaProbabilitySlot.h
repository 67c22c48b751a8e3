#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class CanvasGroup;
class ColumnLayout;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// One group of the skill gacha's rates: the grade's frame and name, its chance lines on the left and
// its items on the right, with a separator under each row of the taller column; the shorter column is
// pushed down to sit in the middle, and the group is as many rows high as its taller column.
class SkillGachaProbabilitySlot final : public Engine::TemplateBound<SkillGachaProbabilitySlot>
{
public:
    static constexpr float RowHeight = 80;
    static constexpr float TopPaddingPerDiff = 47.5f;
    // The separators are this thick, one row apart.
    static constexpr float LineThickness = 4;
    // The separators' top padding by row count.
    static constexpr std::array<std::int32_t, 6> LineBoxTopPaddingByCount{0, 61, 64, 71, 79, 79};

    static void DescribeReferences(Engine::ReferenceList<SkillGachaProbabilitySlot>& list);

    void Setup(const SkillGachaProbabilitySlotData& data);
    Engine::Task<> PlaySlideInFromRightAsync(float offsetX, float delay, float duration);
    void SnapToRest();

    Engine::Handle<Engine::Ui::CanvasGroup> CanvasGroup();
    const Engine::Handle<Engine::SceneObject>& ProbabilityBox() const { return _probabilityBox; }
    const Engine::Handle<Engine::SceneObject>& ItemBox() const { return _itemBox; }
    const Engine::Handle<Engine::SceneObject>& LineBox() const { return _lineBox; }

protected:
    void OnDestroy() override;

private:
    void ApplyFrame(const std::string& address);
    void ApplyFace(std::int32_t grade, bool framed);
    void AlignColumns(std::size_t lineCount, std::size_t itemCount);
    // The box's own column, made as the rows hang when its template gives none.
    static Engine::Handle<Engine::Ui::ColumnLayout> EnsureColumn(const Engine::Handle<Engine::SceneObject>& box,
                                                                 float spacing);
    static void SetTopPadding(const Engine::Handle<Engine::Ui::ColumnLayout>& layout, float top);
    // Destroys what the box holds and fills it with `count` copies of the template.
    static std::vector<Engine::Handle<Engine::SceneObject>> Refill(const Engine::Handle<Engine::SceneObject>& box,
                                                                   const Engine::Handle<Engine::SceneObject>& prefab,
                                                                   std::size_t count);

    Engine::Handle<Engine::Ui::Image> _gradeFrameImage;
    Engine::Handle<Engine::Ui::Image> _gradeFaceImage;
    Engine::Handle<Engine::Ui::Label> _gradeNameText;
    Engine::Handle<Engine::SceneObject> _probabilityBox;
    Engine::Handle<Engine::SceneObject> _probabilityTxtPrefab;
    Engine::Handle<Engine::SceneObject> _itemBox;
    Engine::Handle<Engine::SceneObject> _itemSlotPrefab;
    Engine::Handle<Engine::SceneObject> _lineBox;
    Engine::Handle<Engine::SceneObject> _linePrefab;
    Engine::Handle<Engine::Ui::RectTransform> _backgroundRect;
    Engine::Handle<Engine::Ui::ColumnLayout> _probabilityLayout;
    Engine::Handle<Engine::Ui::ColumnLayout> _itemLayout;
    Engine::Handle<Engine::Ui::ColumnLayout> _lineLayout;
    float _probabilityBaseTop = 0;
    float _itemBaseTop = 0;
    bool _baseTopCaptured = false;
    std::shared_ptr<SpriteHandleScope> _frameHandle;
    std::uint32_t _frameGeneration = 0;
    Engine::Handle<Engine::Ui::CanvasGroup> _cachedCanvasGroup;
};

} // namespace Quellmark::Ui
