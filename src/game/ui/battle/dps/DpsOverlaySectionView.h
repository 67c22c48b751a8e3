#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
struct DpsSourceSnapshot;
}

namespace Quellmark::Ui {

// One row of a damage ranking: its rank, the source's icon on its frame, its total damage and its
// damage per second. What it shows last is kept, so an unchanged value is not written again.
class DpsOverlayRowView final : public Engine::TemplateBound<DpsOverlayRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<DpsOverlayRowView>& list);

    Engine::Handle<Engine::Ui::Label> Rank;
    Engine::Handle<Engine::Ui::Image> Frame;
    Engine::Handle<Engine::Ui::Image> Icon;
    Engine::Handle<Engine::Ui::Label> Total;
    Engine::Handle<Engine::Ui::Label> Dps;
    Engine::Handle<Engine::SceneObject> AltBackground;
    std::shared_ptr<Engine::Sprite> ShownIcon;
    std::shared_ptr<Engine::Sprite> ShownFrame;
    std::int64_t ShownTotal = -1;
    std::int64_t ShownDps = -1;
};

// One ranking of the damage overlay: a header, the rows in a scrolling list made from the row
// template, and a hint when nothing was recorded. Rows are reused and the ones past the ranking are
// hidden, never removed.
class DpsOverlaySectionView final : public Engine::TemplateBound<DpsOverlaySectionView>
{
public:
    using SpriteResolver = std::function<std::shared_ptr<Engine::Sprite>(std::int32_t)>;

    static void DescribeReferences(Engine::ReferenceList<DpsOverlaySectionView>& list);

    void Build(bool unitFrame);
    void SetTexts(const std::string& columnLabel, const std::string& totalLabel, const std::string& dpsLabel,
                  const std::string& emptyText);
    void Render(const std::vector<DpsSourceSnapshot>& sources, const SpriteResolver& iconResolver,
                const SpriteResolver& frameResolver);
    std::size_t VisibleRowCount() const;

    // Damage per second of active time, truncated; 0 for a source active 0.01 s or less.
    static std::int64_t DamagePerSecond(const DpsSourceSnapshot& source);

private:
    Engine::Handle<DpsOverlayRowView> GetOrCreateRow(std::size_t index);

    Engine::Handle<DpsOverlayRowView> _rowTemplate;
    Engine::Handle<Engine::SceneObject> _scroll;
    Engine::Handle<Engine::Ui::Label> _emptyHint;
    Engine::Handle<Engine::Ui::Label> _columnHead;
    Engine::Handle<Engine::Ui::Label> _totalHead;
    Engine::Handle<Engine::Ui::Label> _dpsHead;
    Engine::Handle<Engine::Ui::Image> _unitFrameSprite;
    std::vector<Engine::Handle<DpsOverlayRowView>> _rows;
    bool _unitFrame = false;
};

} // namespace Quellmark::Ui
