#include "engine/render/Camera.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/Pooling/EngineObjectPool.h"
#include "game/battle/effects/DamageTextColorUtil.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/FloatingTextLabels.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/pools/IPrefabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Quellmark {
namespace {

using Contracts::DamageTextHandle;

// A text template as the pool sees it: the view, its label and its fading group on one object, and the
// critical hit's mark beneath it; the game's measures its text in hundredths of a world unit.
Engine::Handle<DamageTextView> TextTemplate(float scale = 1)
{
    auto object = Engine::SceneObject::Create("DamageText");
    object->SetActive(false);
    object->Transform().SetLocalScale({scale, scale});
    object->AddComponent<Engine::Ui::Label>()->SetFontSize(50);
    object->AddComponent<Engine::Ui::CanvasGroup>();
    auto mark = Engine::SceneObject::Create("CriticalMark", object);
    auto view = object->AddComponent<DamageTextView>();
    for (const auto& reference : Engine::ListedReferencesOf<DamageTextView>())
        reference.Bind(*view, reference.Name == "criticalMark" ? *mark : *object);
    return view;
}

// The text pool, writing down which views are out.
class RecordingTextPool final : public IPrefabPool<DamageTextView>
{
public:
    explicit RecordingTextPool(float scale = 1)
        : _inner{0, TextTemplate(scale)}
    {}

    void RegisterPool(std::string, Engine::Handle<DamageTextView>, std::uint32_t) override {}
    bool Despawn(const Engine::Handle<DamageTextView>& instance) override
    {
        const auto found = std::find(Out.begin(), Out.end(), instance);
        if (found == Out.end())
            return false;
        Out.erase(found);
        return _inner.Despawn(instance);
    }
    void DespawnAll() override {}
    void Dispose() override {}

    std::vector<Engine::Handle<DamageTextView>> Out;

protected:
    Engine::Handle<DamageTextView> SpawnFromPool(std::string_view prefabKey, const PoolSpawn& spawn, bool) override
    {
        EXPECT_EQ(prefabKey, DamageTextService::PrefabKey);
        auto instance = spawn(_inner);
        Out.push_back(instance);
        return instance;
    }

private:
    Tavrik::Services::Pooling::EngineObjectPool<DamageTextView> _inner;
};

// A view 20 high with a bar across its top whose bottom stands at `BarBottom` (6 at first), the top of
// the bottom stack with its wave box at `StackTop` (-6 at first), and the numbers printed between them
// at a hundredth of a unit a pixel.
struct UnderATopBar
{
    explicit UnderATopBar(Engine::SceneManager& scenes)
    {
        auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(10);
        camera->SetWindowViewport(Engine::PixelRect{0, 0, 540, 960});
        Texts.SetCeilingSource([this] { return BarBottom; });
        Texts.SetFloorSource([this] { return StackTop; });
    }

    static float HalfHeight(const Engine::Handle<DamageTextView>& view)
    {
        return view->Owner().GetComponent<Engine::Ui::Label>()->PreferredSize(1) * 0.01f *
               DamageTextView::LargestScale / 2;
    }
    // The top of a number at its largest, where it stands now.
    static float HighestPoint(const Engine::Handle<DamageTextView>& view)
    {
        return view->Owner().Transform().Position().Y + HalfHeight(view);
    }
    // Its bottom, likewise.
    static float LowestPoint(const Engine::Handle<DamageTextView>& view)
    {
        return view->Owner().Transform().Position().Y - HalfHeight(view);
    }

    Engine::TextSystem Text;
    Engine::Ui::UiSystem Ui{&Text};
    RecordingTextPool Pool{0.01f};
    DamageTextService Texts{Pool};
    float BarBottom = 6;
    float StackTop = -6;
};

class DamageTextTest : public Testing::SceneTest
{
protected:
    std::vector<Engine::Handle<DamageTextView>> Spawned() const { return _pool.Out; }

    static std::string TextOf(const Engine::Handle<DamageTextView>& view)
    {
        return view->Owner().GetComponent<Engine::Ui::Label>()->Text();
    }

    // The callers' view of the service.
    Contracts::IDamageTextService& Texts() { return _service; }

    RecordingTextPool _pool;
    DamageTextService _service{_pool};
};

TEST_F(DamageTextTest, ANumberRisesDriftsAndGoesBackAtTheEndOfItsStyle)
{
    Texts().ShowDamageText(120, {1, 2});
    auto views = Spawned();
    ASSERT_EQ(views.size(), 1u);
    auto view = views[0];
    EXPECT_EQ(TextOf(view), "120");
    EXPECT_EQ(view->Owner().GetComponent<Engine::Ui::Label>()->Color(), DamageTextService::DamageColor);
    EXPECT_FLOAT_EQ(view->Duration(), 0.85f);
    EXPECT_FLOAT_EQ(view->RiseDistance(), 0.9f);
    EXPECT_LE(std::abs(view->DriftDistance()), 0.22f);
    const auto start = view->Owner().Transform().Position();
    EXPECT_LE(std::hypot(start.X - 1, start.Y - 2), 0.4f + 1e-5f);

    _service.Update(0.84f);
    EXPECT_NEAR(view->Owner().Transform().Position().Y - start.Y, 0.9f, 0.01f);
    EXPECT_EQ(_service.ActiveCount(), 1u);
    _service.Update(0.02f);
    EXPECT_EQ(_service.ActiveCount(), 0u);
    EXPECT_EQ(_pool.Out.size(), 0u);
}

// A view 20 high around the origin, at a 9:16 and a 9:21 window: a hit on any of its edges prints its
// number whole inside it, risen and drifted, a critical one at its larger size, a rolling total as it grows.
TEST_F(DamageTextTest, ANumberAtTheEdgeOfTheViewStaysWhollyInsideIt)
{
    Engine::TextSystem text;
    Engine::Ui::UiSystem ui(&text);
    auto camera = Scenes().MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(10);
    RecordingTextPool pool(0.01f);
    DamageTextService texts(pool);
    const auto sizeOf = [](const Engine::Handle<DamageTextView>& view, int axis) {
        return view->Owner().GetComponent<Engine::Ui::Label>()->PreferredSize(axis) * 0.01f *
               DamageTextView::LargestScale;
    };
    for (const Engine::PixelRect window : {Engine::PixelRect{0, 0, 540, 960}, Engine::PixelRect{0, 0, 540, 1260}})
    {
        camera->SetWindowViewport(window);
        const float halfWidth = camera->VisibleWorldRect().Width / 2;
        const auto expectInside = [&](const Engine::Handle<DamageTextView>& view, Engine::Vector2 edge) {
            const auto start = view->Owner().Transform().Position();
            EXPECT_LE(std::abs(start.X) + sizeOf(view, 0) / 2 + std::abs(view->DriftDistance()), halfWidth + 1e-4f)
                << edge.X << ", " << edge.Y << " in a view " << halfWidth * 2 << " wide";
            EXPECT_LE(start.Y + sizeOf(view, 1) / 2 + view->RiseDistance(), 10 + 1e-4f) << edge.X << ", " << edge.Y;
            EXPECT_GE(start.Y - sizeOf(view, 1) / 2, -10 - 1e-4f) << edge.X << ", " << edge.Y;
        };
        for (const Engine::Vector2 edge :
             {Engine::Vector2{halfWidth, 0}, Engine::Vector2{-halfWidth, 0}, Engine::Vector2{0, 10},
              Engine::Vector2{0, -10}, Engine::Vector2{halfWidth, 10}})
        {
            texts.ShowDamageText(987654, edge, FloatingTextStyle::Damage);
            const float plainWidth = sizeOf(pool.Out.back(), 0);
            expectInside(pool.Out.back(), edge);
            texts.ShowDamageText(987654, edge, FloatingTextStyle::CriticalDamage);
            ASSERT_GT(sizeOf(pool.Out.back(), 0), plainWidth * 1.2f);
            expectInside(pool.Out.back(), edge);

            const auto total = texts.OpenAccumulatedText(edge, FloatingTextStyle::FireDamage);
            ASSERT_TRUE(texts.AccumulateDamage(total, 99999999, edge));
            expectInside(pool.Out.back(), edge);
            texts.CloseAccumulatedText(total);
        }
    }
    // In the middle a number keeps its place.
    texts.ShowDamageText(120, {1, 2}, FloatingTextStyle::Damage);
    const auto start = pool.Out.back()->Owner().Transform().Position();
    EXPECT_LE(std::hypot(start.X - 1, start.Y - 2), 0.4f + 1e-5f);
}

// Under the bar across the top (its bottom at 6 in a view 20 high) a hit at the bar or above it prints its
// number low enough to rise no higher than the bar, a rolling total as it grows; once the bar is gone the
// number may rise to the view's top again.
TEST_F(DamageTextTest, ANumberUnderTheTopBarRisesNoHigherThanItsBottom)
{
    UnderATopBar board(Scenes());
    auto& texts = board.Texts;
    auto& pool = board.Pool;
    float& barBottom = board.BarBottom;
    const auto topOf = [](const Engine::Handle<DamageTextView>& view) {
        return UnderATopBar::HighestPoint(view) + view->RiseDistance();
    };
    for (const float y : {10.0f, 6.0f, 5.5f})
    {
        texts.ShowDamageText(987654, {0, y}, FloatingTextStyle::CriticalDamage);
        EXPECT_LE(topOf(pool.Out.back()), 6 + 1e-4f) << y;
        const auto total = texts.OpenAccumulatedText({0, y}, FloatingTextStyle::FireDamage);
        EXPECT_LE(topOf(pool.Out.back()), 6 + 1e-4f) << y;
        ASSERT_TRUE(texts.AccumulateDamage(total, 99999999, {0, y}));
        EXPECT_LE(topOf(pool.Out.back()), 6 + 1e-4f) << y;
        texts.CloseAccumulatedText(total);
    }
    // Well below the bar a number keeps its place.
    texts.ShowDamageText(120, {1, -2}, FloatingTextStyle::Damage);
    const auto low = pool.Out.back()->Owner().Transform().Position();
    EXPECT_LE(std::hypot(low.X - 1, low.Y + 2), 0.4f + 1e-5f);

    barBottom = std::numeric_limits<float>::infinity();
    texts.ShowDamageText(120, {0, 6}, FloatingTextStyle::Damage);
    EXPECT_GT(pool.Out.back()->Owner().Transform().Position().Y, 5.5f);
    EXPECT_LE(topOf(pool.Out.back()), 10 + 1e-4f);
}

// A panel opens and the camera rises with it, so the bar's bottom comes lower in the world: the numbers
// already rising, a rolling total among them, move down under it at the next frame and rise no higher.
TEST_F(DamageTextTest, ANumberRisingWhenTheCameraMovesStaysUnderTheTopBar)
{
    UnderATopBar board(Scenes());
    auto& texts = board.Texts;
    auto& pool = board.Pool;
    float& barBottom = board.BarBottom;
    const auto topOf = [](const Engine::Handle<DamageTextView>& view) { return UnderATopBar::HighestPoint(view); };
    texts.ShowDamageText(4321, {0, 5}, FloatingTextStyle::Damage);
    const auto single = pool.Out.back();
    const auto total = texts.OpenAccumulatedText({1, 5}, FloatingTextStyle::FireDamage);
    const auto rolling = pool.Out.back();
    ASSERT_TRUE(texts.AccumulateDamage(total, 1234, {1, 5}));
    texts.Update(0.1f);
    barBottom = 3;
    for (int frame = 0; frame < 40; ++frame)
    {
        texts.Update(1.0f / 60);
        for (const auto& view : {single, rolling})
            if (view && !view->IsFinished())
                EXPECT_LE(topOf(view), 3 + 1e-4f) << frame;
    }
}

// A hit beside, under or below the wave box prints its number over the box, never under it; a rolling
// total too. Where the band between the two stacks is too low for a number, it keeps under the top bar.
TEST_F(DamageTextTest, ANumberAtTheWaveBoxStartsOverIt)
{
    UnderATopBar board(Scenes());
    auto& texts = board.Texts;
    auto& pool = board.Pool;
    for (const float y : {-10.0f, -7.0f, -6.0f, -5.8f})
    {
        texts.ShowDamageText(987654, {0, y}, FloatingTextStyle::CriticalDamage);
        EXPECT_GE(UnderATopBar::LowestPoint(pool.Out.back()), -6 - 1e-4f) << y;
        texts.ShowLabel("Immune", {0, y}, FloatingTextStyle::Immune);
        EXPECT_GE(UnderATopBar::LowestPoint(pool.Out.back()), -6 - 1e-4f) << y;
        const auto total = texts.OpenAccumulatedText({0, y}, FloatingTextStyle::FireDamage);
        EXPECT_GE(UnderATopBar::LowestPoint(pool.Out.back()), -6 - 1e-4f) << y;
        ASSERT_TRUE(texts.AccumulateDamage(total, 99999999, {0, y}));
        EXPECT_GE(UnderATopBar::LowestPoint(pool.Out.back()), -6 - 1e-4f) << y;
        texts.CloseAccumulatedText(total);
    }
    // Well above the stack a number keeps its place.
    texts.ShowDamageText(120, {1, -2}, FloatingTextStyle::Damage);
    const auto high = pool.Out.back()->Owner().Transform().Position();
    EXPECT_LE(std::hypot(high.X - 1, high.Y + 2), 0.4f + 1e-5f);

    board.StackTop = 5.9f;
    texts.ShowDamageText(120, {0, 0}, FloatingTextStyle::Damage);
    EXPECT_LE(UnderATopBar::HighestPoint(pool.Out.back()) + pool.Out.back()->RiseDistance(), 6 + 1e-4f);
}

// A panel opens and the wave box rides up above it: the numbers already rising, a rolling total among
// them, move up over the box at the next frame and stay there.
TEST_F(DamageTextTest, ANumberRisingWhenTheWaveBoxRisesStaysOverIt)
{
    UnderATopBar board(Scenes());
    auto& texts = board.Texts;
    auto& pool = board.Pool;
    texts.ShowDamageText(4321, {0, -5}, FloatingTextStyle::Damage);
    const auto single = pool.Out.back();
    const auto total = texts.OpenAccumulatedText({1, -5}, FloatingTextStyle::FireDamage);
    const auto rolling = pool.Out.back();
    ASSERT_TRUE(texts.AccumulateDamage(total, 1234, {1, -5}));
    texts.Update(0.1f);
    board.StackTop = -2;
    for (int frame = 0; frame < 40; ++frame)
    {
        texts.Update(1.0f / 60);
        for (const auto& view : {single, rolling})
            if (view && !view->IsFinished())
                EXPECT_GE(UnderATopBar::LowestPoint(view), -2 - 1e-4f) << frame;
    }
}

TEST_F(DamageTextTest, EachStyleHasItsTimingAndUnknownStylesTakeThePlainOne)
{
    const std::tuple<FloatingTextStyle, float, float> cases[] = {
        {FloatingTextStyle::CriticalDamage, 0.935f, 1.035f},
        {FloatingTextStyle::FireDamage, 0.85f, 0.9f},
        {static_cast<FloatingTextStyle>(6), 0.85f, 0.9f},
        {static_cast<FloatingTextStyle>(42), 0.85f, 0.9f},
    };
    for (const auto& [style, duration, rise] : cases)
    {
        _service.DespawnAll();
        Texts().ShowDamageText(120, {0, 0}, style);
        auto view = Spawned().at(0);
        EXPECT_FLOAT_EQ(view->Duration(), duration);
        EXPECT_FLOAT_EQ(view->RiseDistance(), rise);
        if (style != FloatingTextStyle::CriticalDamage && style != FloatingTextStyle::FireDamage)
            EXPECT_EQ(view->BaseColor(), DamageTextService::DamageColor);
    }
    EXPECT_EQ(DamageTextService::CriticalDamageColor, (Engine::Color{1.0f, 77 / 255.0f, 61 / 255.0f, 1.0f}));
}

// A critical number reads by more than its colour: it is larger and shows its mark; a pooled view that
// comes back for a plain hit drops both.
TEST_F(DamageTextTest, ACriticalNumberIsLargerAndMarked)
{
    Texts().ShowDamageText(2480, {0, 0}, FloatingTextStyle::CriticalDamage);
    Texts().ShowDamageText(120, {1, 0}, FloatingTextStyle::VoidDamage);
    const auto views = Spawned();
    ASSERT_EQ(views.size(), 2u);
    auto labelOf = [](const Engine::Handle<DamageTextView>& view) {
        return view->Owner().GetComponent<Engine::Ui::Label>();
    };
    EXPECT_FLOAT_EQ(labelOf(views[0])->FontSize(), 50 * DamageTextView::CriticalFontScale);
    EXPECT_TRUE(views[0]->Owner().FindChild("CriticalMark")->IsActiveSelf());
    EXPECT_FLOAT_EQ(labelOf(views[1])->FontSize(), 50);
    EXPECT_FALSE(views[1]->Owner().FindChild("CriticalMark")->IsActiveSelf());

    _service.Update(2.0f);
    ASSERT_TRUE(Spawned().empty());
    Texts().ShowDamageText(7, {0, 0}, FloatingTextStyle::Damage);
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_FLOAT_EQ(labelOf(Spawned()[0])->FontSize(), 50);
    EXPECT_FALSE(Spawned()[0]->Owner().FindChild("CriticalMark")->IsActiveSelf());
}

TEST_F(DamageTextTest, AWordFloatsWithoutDriftOrTiltAndAnEmptyOneIsNotShown)
{
    _service.ShowLabel("", {0, 0}, FloatingTextStyle::Immune);
    EXPECT_EQ(_service.ActiveCount(), 0u);
    _service.ShowLabel("Stun Immune", {0, 0}, FloatingTextStyle::Immune);
    auto view = Spawned().at(0);
    EXPECT_EQ(TextOf(view), "Stun Immune");
    EXPECT_FLOAT_EQ(view->Duration(), 0.75f);
    EXPECT_FLOAT_EQ(view->RiseDistance(), 0.65f);
    EXPECT_FLOAT_EQ(view->DriftDistance(), 0);
    EXPECT_FLOAT_EQ(view->TiltAngle(), 0);
    EXPECT_EQ(view->BaseColor(), DamageTextService::ImmuneColor);
}

TEST_F(DamageTextTest, TheScaleAndAlphaCurvesMeetTheirMarks)
{
    EXPECT_FLOAT_EQ(DamageTextView::EvaluateScale(0), 0.78f);
    EXPECT_GT(DamageTextView::EvaluateScale(0.1f), 1.22f);
    EXPECT_NEAR(DamageTextView::EvaluateScale(0.14f), 1.22f, 1e-6f);
    EXPECT_FLOAT_EQ(DamageTextView::EvaluateScale(0.32f), 1);
    EXPECT_FLOAT_EQ(DamageTextView::EvaluateAlpha(0.5f), 1);
    EXPECT_FLOAT_EQ(DamageTextView::EvaluateAlpha(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(DamageTextView::EvaluateAlpha(1), 0);
}

TEST_F(DamageTextTest, TheJitterIsAHashOfTheHitAndSetsDriftAndTilt)
{
    const DamageTextSpawnData zero(0, {0, 0, 0}, DamageTextService::DamageColor);
    EXPECT_FLOAT_EQ(DamageTextView::CalculateSignedJitter(zero), -1);
    const DamageTextSpawnData hit(120, {1.25f, -3.5f, 0}, DamageTextService::DamageColor);
    const float jitter = DamageTextView::CalculateSignedJitter(hit);
    EXPECT_FLOAT_EQ(jitter, DamageTextView::CalculateSignedJitter(hit));
    EXPECT_GE(jitter, -1);
    EXPECT_LE(jitter, 1);
    // Large damage and negative places wrap in 32 bits, as the hash is specified.
    const struct
    {
        std::int32_t Damage;
        Engine::Vector3 Place;
        float Jitter;
    } wrapping[] = {
        {2000000000, {0, 0, 0}, 0.40627145f},
        {-5, {-1.25f, 3.5f, 0}, 0.99862669f},
        {2000000000, {-1.25f, 3.5f, 0}, 0.08964675f},
    };
    for (const auto& hit : wrapping)
        EXPECT_NEAR(DamageTextView::CalculateSignedJitter({hit.Damage, hit.Place, DamageTextService::DamageColor}),
                    hit.Jitter, 1e-6f)
            << hit.Damage;

    Texts().ShowDamageText(0, {0, 0});
    auto view = Spawned().at(0);
    EXPECT_FLOAT_EQ(view->DriftDistance(), -0.22f);
    EXPECT_FLOAT_EQ(view->TiltAngle(), 5);
    EXPECT_FLOAT_EQ(view->Owner().Transform().LocalRotation(), 5);
}

TEST_F(DamageTextTest, ARollingTotalSumsItsAdditionsAndEndsWhenTheyStop)
{
    const auto handle = _service.OpenAccumulatedText({2, 3}, FloatingTextStyle::FireDamage);
    ASSERT_TRUE(handle.IsValid());
    auto view = Spawned().at(0);
    EXPECT_EQ(view->Owner().Transform().Position(), (Engine::Vector3{2, 3, 0}));
    EXPECT_TRUE(_service.AccumulateDamage(handle, 10, {2, 3}));
    EXPECT_TRUE(_service.AccumulateDamage(handle, 15, {2.5f, 3}));
    EXPECT_EQ(TextOf(view), "25");
    EXPECT_FLOAT_EQ(view->Owner().Transform().Position().X, 2.5f);

    _service.Update(1.0f);
    EXPECT_EQ(_service.TrackedCount(), 0u);
    EXPECT_FALSE(_service.AccumulateDamage(handle, 5, {2, 3}));
    EXPECT_EQ(_pool.Out.size(), 0u);
}

TEST_F(DamageTextTest, AReusedSlotTurnsTheOldHandleStale)
{
    const auto first = _service.OpenAccumulatedText({0, 0}, FloatingTextStyle::FireDamage);
    _service.CloseAccumulatedText(first);
    EXPECT_EQ(_service.ActiveCount(), 1u);
    const auto second = _service.OpenAccumulatedText({0, 0}, FloatingTextStyle::FireDamage);
    EXPECT_EQ(second.Slot, first.Slot);
    EXPECT_NE(second, first);
    EXPECT_FALSE(_service.AccumulateDamage(first, 1, {0, 0}));
    EXPECT_TRUE(_service.AccumulateDamage(second, 1, {0, 0}));
    EXPECT_FALSE(_service.AccumulateDamage(DamageTextHandle::None(), 1, {0, 0}));
    EXPECT_FALSE(_service.AccumulateDamage({7, 1}, 1, {0, 0}));
    EXPECT_FALSE(_service.AccumulateDamage({-1, 1}, 1, {0, 0}));
    _service.CloseAccumulatedText(first);
    EXPECT_EQ(_service.TrackedCount(), 1u);
}

TEST_F(DamageTextTest, SwitchingOffClearsEveryTextAndShowsNoMore)
{
    Texts().ShowDamageText(5, {0, 0});
    const auto handle = _service.OpenAccumulatedText({0, 0}, FloatingTextStyle::FireDamage);
    _service.SetEnabled(false);
    EXPECT_EQ(_pool.Out.size(), 0u);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_FALSE(_service.AccumulateDamage(handle, 1, {0, 0}));
    EXPECT_FALSE(_service.OpenAccumulatedText({0, 0}, FloatingTextStyle::FireDamage).IsValid());
    Texts().ShowDamageText(5, {0, 0});
    _service.SetEnabled(true);
    EXPECT_TRUE(Spawned().empty());
    Texts().ShowDamageText(5, {0, 0});
    EXPECT_EQ(_service.ActiveCount(), 1u);
    _service.CleanupSession();
    EXPECT_EQ(_pool.Out.size(), 0u);
}

TEST(DamageTextHandleTest, HashesAndComparesByBothFields)
{
    const DamageTextHandle handle{3, -2};
    EXPECT_EQ(handle.Hash(), (3 * 397) ^ -2);
    // The product wraps in 32 bits rather than overflowing.
    EXPECT_EQ((DamageTextHandle{0x7FFFFFFF, 5}.Hash()), 2147483254);
    EXPECT_EQ((DamageTextHandle{-3, -7}.Hash()), 1184);
    EXPECT_TRUE(handle.Equals({3, -2}));
    EXPECT_NE(handle, (DamageTextHandle{3, 2}));
    EXPECT_FALSE(DamageTextHandle::None().IsValid());
}

TEST(DamageTextColorUtilTest, ReadsTheHashFormsOnly)
{
    EXPECT_EQ(DamageTextColorUtil::Parse("#FF0000"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(DamageTextColorUtil::Parse("#0f08"), (Engine::Color{0, 1, 0, 136 / 255.0f}));
    EXPECT_EQ(DamageTextColorUtil::Parse("#00000080"), (Engine::Color{0, 0, 0, 128 / 255.0f}));
    for (const char* text : {"", "#", "#GG0000", "FF0000", "#12345", "red"})
        EXPECT_FALSE(DamageTextColorUtil::Parse(text).has_value()) << text;
}

TEST(FloatingTextLabelsTest, OnlyDebuffsWithAWordHaveAKey)
{
    EXPECT_EQ(FloatingTextLabels::GetImmuneLabelKey(DebuffType::Stun), LocalizationKeys::FloatingTextStunImmune);
    EXPECT_EQ(FloatingTextLabels::GetImmuneLabelKey(DebuffType::MindControl),
              LocalizationKeys::FloatingTextMindControlImmune);
    EXPECT_EQ(FloatingTextLabels::GetImmuneLabelKey(DebuffType::Knockback), "");
}

} // namespace
} // namespace Quellmark
