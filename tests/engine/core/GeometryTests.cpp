/*
 * Checks the small value types for vectors, rectangles and colours, with most weight on their
 * edges: near-zero lengths, shared borders, factors beyond one and malformed colour text. Results
 * that pass through roots or trigonometry are compared with a tolerance by ExpectNear.
 */
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares each part within 1e-5, since a rotation by 90 degrees in floats need not land exactly
// on 0 and 1.
void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5f);
}

} // namespace

TEST(Vector2, ShortVectorsNormaliseToZero)
{
    // The cut-off lies between the lengths tried here: 1e-5 gives zero, while 2e-5 already gives a
    // full unit vector. Callers therefore get zero, not NaN, for a vector without direction.
    EXPECT_EQ(Vector2(1e-5f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2(0.0f, 0.0f).Normalized(), Vector2::Zero());
    ExpectNear(Vector2(2e-5f, 0.0f).Normalized(), {1.0f, 0.0f});
    ExpectNear(Vector2(3.0f, 4.0f).Normalized(), {0.6f, 0.8f});
    EXPECT_EQ(Vector3(0.0f, 1e-5f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_NEAR(Vector3(0.0f, 0.0f, 2.0f).Normalized().Z, 1.0f, 1e-6f);
}

TEST(Vector2, AnglesAreDegreesCounterClockwiseFromPlusX)
{
    EXPECT_FLOAT_EQ(Vector2::Up().Angle(), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::Left().Angle(), 180.0f);
    EXPECT_FLOAT_EQ(Vector2::Down().Angle(), -90.0f);
    ExpectNear(Vector2::Right().Rotated(90.0f), Vector2::Up());
    ExpectNear(Vector2::FromAngle(180.0f), Vector2::Left());
    // The sign tells the way from the first vector to the second: right to up is +90, up to right
    // is -90. AngleBetween gives the size alone.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::AngleBetween(Vector2::Up(), Vector2::Right()), 90.0f, 1e-4f);
    EXPECT_GT(Vector2::Cross(Vector2::Right(), Vector2::Up()), 0.0f);
    ExpectNear(Vector2::MoveTowards({0, 0}, {10, 0}, 3.0f), {3.0f, 0.0f});
    // A step longer than the distance stops at the target.
    ExpectNear(Vector2::MoveTowards({0, 0}, {1, 0}, 3.0f), {1.0f, 0.0f});
    // The factor is held to at most 1, so 2 gives the end point and not {20, 40}.
    ExpectNear(Vector2::Lerp({0, 0}, {10, 20}, 2.0f), {10.0f, 20.0f});
}

// The minimum edges belong to the rectangle and the maximum edges do not, so neighbours that share
// a border never both contain a point on it.
TEST(Rect, IsHalfOpen)
{
    Rect rect{0.0f, 0.0f, 10.0f, 5.0f};
    EXPECT_TRUE(rect.Contains({0.0f, 0.0f}));
    EXPECT_TRUE(rect.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(rect.Contains({10.0f, 2.0f}));
    EXPECT_FALSE(rect.Contains({2.0f, 5.0f}));
    EXPECT_FALSE(rect.Overlaps({10.0f, 0.0f, 5.0f, 5.0f}));
    EXPECT_TRUE(rect.Overlaps({9.5f, 4.5f, 5.0f, 5.0f}));
    // The x ranges 0 to 10 and 5 to 15 share 5 to 10, the y ranges 0 to 5 and 2 to 12 share 2 to
    // 5, which leaves size 5 by 3. Without a common area the result is the default rectangle.
    EXPECT_EQ(rect.Intersection({5.0f, 2.0f, 10.0f, 10.0f}), (Rect{5.0f, 2.0f, 5.0f, 3.0f}));
    EXPECT_EQ(rect.Intersection({20.0f, 0.0f, 1.0f, 1.0f}), Rect{});
    EXPECT_EQ(rect.Max(), (Vector2{10.0f, 5.0f}));
    EXPECT_EQ(Rect::FromCenter({0, 0}, {4, 2}), (Rect{-2.0f, -1.0f, 4.0f, 2.0f}));
}

TEST(Color, HexFormsAndNames)
{
    // 0.5 times 255 is 127.5, which rounds to 128, or 80 in hex. Parts outside 0 to 1 are clamped
    // first, as the third check shows.
    EXPECT_EQ((Color{1.0f, 0.5f, 0.0f, 1.0f}).ToHex(), "#FF8000FF");
    EXPECT_EQ((Color{0.0f, 0.0f, 0.0f, 0.0f}).ToHex(), "#00000000");
    EXPECT_EQ((Color{2.0f, -1.0f, 1.0f, 1.0f}).ToHex(), "#FF00FFFF");
    EXPECT_EQ((Color{1.0f, 0.0f, 0.0f, 1.0f}).ToHexRgb(), "#FF0000");

    struct Case
    {
        const char* Text;
        std::optional<Color> Expected;
    };
    // Only six or eight digits follow the hash; the short forms are refused. Names ignore case. 80
    // in hex reads back as 128/255, not exactly 0.5.
    const Case cases[] = {
        {"#ff0000", Color{1, 0, 0, 1}},
        {"#FF000080", Color{1, 0, 0, 128 / 255.0f}},
        {"RED", Color{1, 0, 0, 1}},
        {"transparent", Color{0, 0, 0, 0}},
        {"#F00", std::nullopt},
        {"#FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"gray", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::TryParse(c.Text), c.Expected) << c.Text;
}

TEST(Color, PremultipliesAndBlends)
{
    Color half{1.0f, 0.5f, 0.2f, 0.5f};
    // Alpha scales the three colour parts and stays as it is: 0.2 times 0.5 gives 0.1.
    EXPECT_EQ(half.Premultiplied(), (Color{0.5f, 0.25f, 0.1f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
}
