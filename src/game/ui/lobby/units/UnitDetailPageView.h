#pragma once

#include "engine/animation/Ease.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class RenderTarget;
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

// The pages of the unit detail popup's lower half; a page's value is its place among the page roots.
enum class UnitDetailPage : std::int32_t
{
    Simulation = 0,
    Skills = 1,
    LevelEffects = 2,
};
ENGINE_ENUM_NAMES(UnitDetailPage, Simulation, Skills, LevelEffects)

// The lower half of the unit detail popup: the combat preview, the skills and the level effects side by
// side, one shown at a time, with the arrows and dots between them. A turn slides the new page in on
// real time; a drag makes the pages follow the finger (through the swipe view that it puts on its own
// object) and then turns or snaps back. Every page shown is reported to the one listener: once as it becomes
// current, and again when a slide to it has ended.
class UnitDetailPageView final : public Engine::TemplateBound<UnitDetailPageView>
{
public:
    static constexpr std::size_t PageCount = 3;
    static constexpr float DefaultSlideDuration = 0.8f;
    static constexpr Engine::Ease DefaultSlideEase = Engine::Ease::OutCubic;

    static void DescribeReferences(Engine::ReferenceList<UnitDetailPageView>& list);

    // Simulation only when available, then Skills and LevelEffects; shows the first of them.
    void Configure(bool simulationAvailable);
    void ShowPage(UnitDetailPage page);
    void SetPageChangedListener(Engine::Callback<void(UnitDetailPage)> listener);
    void SetSimulationTexture(std::shared_ptr<Engine::RenderTarget> texture);
    UnitDetailPage CurrentPage() const { return _currentPage; }
    const std::vector<UnitDetailPage>& AvailablePages() const { return _availablePages; }
    void GoToNextPage();
    void GoToPreviousPage();
    void HandleDotClick(int index);

    void BeginDrag();
    void UpdateDrag(float localDeltaX);
    // -1 turns to the next page, +1 to the previous one, 0 snaps back.
    void EndDrag(int direction);

    // What the pages hold, which the popup fills: the skill slots with the summon condition's button,
    // and the scrolled level list.
    const Engine::Handle<CellListView>& SkillSlotList() const { return _skillSlotList; }
    const Engine::Handle<Engine::Ui::Button>& SummonConditionButton() const { return _summonConditionButton; }
    const Engine::Handle<CellListView>& LevelEffectList() const { return _levelEffectList; }

    float PageWidth() const;
    bool IsDragging() const { return _dragging; }
    // What the view shows, for the tests that read it back.
    bool IsPageShown(UnitDetailPage page) const;
    Engine::Vector2 PagePosition(UnitDetailPage page) const;
    Engine::Vector2 PageRestPosition(UnitDetailPage page) const;
    bool IsPreviousShown() const;
    bool IsNextShown() const;
    int ShownDotCount() const;
    int LitDot() const;
    bool IsSimulationImageShown() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Dot
    {
        Engine::Handle<Engine::Ui::Image> Image;
        Engine::Handle<Engine::Ui::Button> Button;
        Engine::Callback<void()> Listener;
    };

    void TakeParts();
    void FinalizeTransition();
    void UpdateNavigation();
    void SlideToPage(UnitDetailPage page, bool enterFromRight);
    void ReportPage();
    void PutAtRest(std::size_t index);
    void SetPageShown(std::size_t index, bool shown);
    void PlacePage(std::size_t index, Engine::Vector2 position);
    int CurrentIndex() const;
    void SnapBack();
    void OnPreviousClicked();
    void OnNextClicked();

    Engine::Handle<Engine::Ui::RectTransform> _simulationPage;
    Engine::Handle<Engine::Ui::RectTransform> _skillPage;
    Engine::Handle<Engine::Ui::RectTransform> _levelEffectPage;
    Engine::Handle<Engine::Ui::RawImage> _simulationImage;
    Engine::Handle<Engine::Ui::Button> _prevButton;
    Engine::Handle<Engine::Ui::Button> _nextButton;
    Engine::Handle<CellListView> _skillSlotList;
    Engine::Handle<Engine::Ui::Button> _summonConditionButton;
    Engine::Handle<CellListView> _levelEffectList;
    // Each child a dot: its image, with a button on the same object.
    Engine::Handle<Engine::SceneObject> _pageDots;
    // Hidden images: the lit dot, then the unlit one.
    Engine::Handle<Engine::SceneObject> _dotLooks;

    std::array<Engine::Handle<Engine::Ui::RectTransform>, PageCount> _pageRects{};
    std::array<Engine::Vector2, PageCount> _pageRestPos{};
    std::vector<Dot> _dots;
    std::shared_ptr<Engine::Sprite> _dotOnSprite;
    std::shared_ptr<Engine::Sprite> _dotOffSprite;
    std::shared_ptr<Engine::RenderTarget> _simulationTexture;
    std::vector<UnitDetailPage> _availablePages;
    UnitDetailPage _currentPage = UnitDetailPage::Skills;
    Engine::Callback<void(UnitDetailPage)> _pageChanged;
    float _slideDuration = DefaultSlideDuration;
    Engine::Ease _slideEase = DefaultSlideEase;
    bool _dragging = false;
    bool _partsTaken = false;
};

// Turns the horizontal drags on the page area into pages that follow the finger; a release past 40 %
// of the area's width turns the page, a shorter one snaps back. A drag that starts more up or down
// than sideways moves nothing.
class UnitDetailPageSwipeView final : public Engine::TemplateBound<UnitDetailPageSwipeView>,
                                      public Engine::Ui::IBeginDragHandler,
                                      public Engine::Ui::IDragHandler,
                                      public Engine::Ui::IEndDragHandler
{
public:
    static constexpr float DefaultSwipeThresholdRatio = 0.4f;

    static void DescribeReferences(Engine::ReferenceList<UnitDetailPageSwipeView>& list);

    void OnBeginDrag(Engine::Ui::PointerEventData& data) override;
    void OnDrag(Engine::Ui::PointerEventData& data) override;
    void OnEndDrag(Engine::Ui::PointerEventData& data) override;

    // The drag's direction for a travel: 0 under the threshold, -1 leftward, +1 rightward.
    int DirectionOf(float distance) const;

private:
    float LocalX(const Engine::Ui::PointerEventData& data) const;
    UnitDetailPageView* Pages();

    float _swipeThresholdRatio = DefaultSwipeThresholdRatio;
    float _pressLocalX = 0;
    bool _horizontal = false;
};

} // namespace Quellmark::Ui
