/*
 * Checks a seeded subtractive generator and the helpers built on it against fixed sequences,
 * hand-built states and peeked values. A test typically creates the data from a seed, hands it to
 * a service, and compares the returned value, the call counter and the 56-entry state, whose entry
 * 0 is the index of the latest draw and whose entries 1 to 55 are the values. The service shares
 * the data object it is given, so a test that keeps the pointer sees the draws made through the
 * service. Several loops peek first to learn the value that the following call will use.
 */
#include "framework/services/RngService.h"
#include "framework/services/RngServiceExtensions.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using Tavrik::DataExtensions::floatP;
using Tavrik::Services::RngData;
using Tavrik::Services::RngService;
using Tavrik::Services::RngServiceExtensions;

constexpr std::int32_t Modulus = INT32_MAX;
const std::string RangeMessage = "The min range value must be less the max range value";

// The value the latest draw left in the state.
std::int32_t LatestDraw(const RngService& rng)
{
    // Needs at least one earlier draw: in a fresh state entry 0 is 0, so this would return the
    // index itself.
    auto state = rng.Data().State();
    return (*state)[(*state)[0]];
}

// A state whose next draw is `draw`: the draw replaces entry 1 by entry 1 minus entry 22.
std::vector<std::int32_t> StateDrawingNext(std::int32_t draw)
{
    std::vector<std::int32_t> state(56, 0);
    state[1] = draw;
    return state;
}

// Runs a call that must throw the range error with exactly RangeMessage. A normal return is
// recorded as a failure, and an exception of another type passes through and fails the calling
// test.
template <typename Call>
void ExpectRangeFailure(Call call)
{
    try
    {
        call();
        ADD_FAILURE() << "the call returned";
    }
    catch (const Engine::IndexOutOfRangeError& error)
    {
        EXPECT_EQ(error.what(), RangeMessage);
    }
}

TEST(RngService, SeedsGiveTheSubtractiveGeneratorsSequence)
{
    // The sign of a seed is dropped, and INT32_MIN, which has no positive int32_t counterpart, is
    // taken as INT32_MAX. Its draws differ from those of seed 0 only in the third place here,
    // 1649316172 against 1649316166.
    const std::pair<std::int32_t, std::vector<std::int32_t>> cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const auto& [seed, draws] : cases)
    {
        RngService rng(RngService::CreateRngData(seed));
        for (auto expected : draws)
        {
            rng.Next();
            EXPECT_EQ(LatestDraw(rng), expected) << "seed " << seed;
        }
        EXPECT_EQ((*rng.Data().State())[0], 5);
        EXPECT_EQ(rng.Counter(), 5);
    }
    EXPECT_EQ(RngService::GenerateRngState(1), RngService::GenerateRngState(-1));
    EXPECT_EQ(Tavrik::Services::TypeKey::Of<Tavrik::Services::IRngService>().FullName(), "Tavrik.Services.IRngService");
    EXPECT_EQ(RngService::GenerateRngState(INT32_MAX), RngService::GenerateRngState(INT32_MIN));
}

TEST(RngService, TheIndexWrapsAfterFiftyFiveDrawsAndDrawsStayInRange)
{
    auto data = RngService::CreateRngData(7);
    RngService rng(data);
    EXPECT_EQ(data->Count(), 0);
    EXPECT_EQ((*data->State())[0], 0);
    for (int i = 0; i < 55; ++i)
        rng.Next();
    // The index runs up to 55 and then returns to 1, not 0, because entry 0 holds the index
    // itself.
    EXPECT_EQ((*data->State())[0], 55);
    rng.Next();
    EXPECT_EQ((*data->State())[0], 1);
    for (int i = 0; i < 2000; ++i)
    {
        rng.Next();
        auto draw = LatestDraw(rng);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, Modulus);
    }
}

TEST(RngService, PeeksChangeNothingAndMatchTheNextCall)
{
    RngService rng(RngService::CreateRngData(42));
    auto peeked = rng.Peek();
    EXPECT_EQ(rng.Counter(), 0);
    EXPECT_EQ(rng.Next(), peeked);
    EXPECT_EQ(rng.Counter(), 1);

    auto range = rng.PeekRange(3, 17);
    EXPECT_EQ(rng.Range(3, 17), range);
    auto fraction = rng.PeekRange(floatP(0.25f), floatP(8.0f));
    EXPECT_EQ(rng.Range(floatP(0.25f), floatP(8.0f)).RawValue(), fraction.RawValue());
    auto whole = rng.Peekfloat();
    EXPECT_EQ(rng.Nextfloat().RawValue(), whole.RawValue());
    EXPECT_TRUE(whole >= floatP::Zero() && whole <= floatP::MaxValue());
    // Four calls advance the counter: Next, both Range calls and Nextfloat. The peeks before them
    // leave it alone.
    EXPECT_EQ(rng.Counter(), 4);
}

TEST(RngService, RangesAreComputedInTruncatingSoftwareFloat)
{
    // Seed 42 draws 1434747710 first, which converts to 1434747648.
    RngService rng(RngService::CreateRngData(42));
    // The draw is about 0.668 of the full span: 10 * 0.668 = 6.68 truncates to 6, and -100 + 200 *
    // 0.668 = 33.6 truncates to 33. The maximum is excluded by default.
    EXPECT_EQ(rng.PeekRange(0, 10), 6);
    EXPECT_EQ(rng.PeekRange(-100, 100), 33);
    auto drawn = rng.PeekRange(floatP(1.0f), floatP(2.0f));
    auto expected = ((floatP(1) * floatP(1434747648)) / floatP(INT32_MAX)) + floatP(1);
    EXPECT_EQ(drawn.RawValue(), expected.RawValue());
    EXPECT_TRUE(drawn > floatP(1.668f) && drawn < floatP(1.669f));
    // Float bounds take the floatP range, not the integer one.
    EXPECT_EQ(rng.PeekRange(1.0f, 2.0f).RawValue(), drawn.RawValue());
}

TEST(RngService, SinglePointAndEmptyRanges)
{
    auto data = RngService::CreateRngData(3);
    RngService rng(data);
    auto before = *data->State();

    // An inclusive range of one point has its answer without a draw, so the counter goes up while
    // the state stays as it was.
    EXPECT_EQ(rng.Range(5, 5, true), 5);
    EXPECT_EQ(rng.Counter(), 1);
    EXPECT_EQ(*data->State(), before);
    EXPECT_EQ(rng.Range(floatP(2.5f), floatP(2.5f), true).RawValue(), floatP(2.5f).RawValue());

    ExpectRangeFailure([&] { rng.Range(5, 5, false); });
    ExpectRangeFailure([&] { rng.Range(6, 5, true); });
    ExpectRangeFailure([&] { rng.Range(16777216, 16777217, false); }); // both bounds convert to 2^24
    ExpectRangeFailure([&] { rng.Range(floatP(1.0f), floatP(0.5f), true); });
    // The counter counts calls, not draws: two successful Range calls and four failing ones make
    // 6, while the failing peek below adds nothing.
    EXPECT_EQ(rng.Counter(), 6);
    EXPECT_EQ(*data->State(), before);

    ExpectRangeFailure([&] { rng.PeekRange(5, 5, false); });
    EXPECT_EQ(rng.Counter(), 6);
}

TEST(RngService, IntegerRangesReachBothEndsAndNeverTheExcludedOne)
{
    RngService rng(RngService::CreateRngData(11));
    std::set<int> inclusive, exclusive, negative;
    for (int i = 0; i < 4000; ++i)
    {
        inclusive.insert(rng.Range(1, 4, true));
        exclusive.insert(rng.Range(0, 4, false));
        negative.insert(rng.Range(-4, -1, true));
    }
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2, 3}));
    // The sum truncates toward zero, so a result such as -3.7 becomes -3. The minimum itself comes
    // up only when the draw adds next to nothing, which does not happen in these 4000 rounds.
    EXPECT_EQ(*negative.begin(), -3);
    EXPECT_EQ(*negative.rbegin(), -1);

    // The top draws make the truncating formula land exactly on the end of the span.
    const struct
    {
        std::int32_t Min, Max;
        bool Inclusive;
        std::int32_t Draw, Expected;
    } cases[] = {
        {0, 4, false, Modulus - 1, 3},
        {1, 4, true, Modulus - 1, 4},
        {0, 4, false, 2147483520, 3},
        {-4, -1, false, 2000000000, -2},
        {-4, -1, true, 2000000000, -1},
        {0, 4, false, 0, 0},
        {1, 4, true, 0, 1},
    };
    // Draws from 2147483520 up truncate to the same float as INT32_MAX, so their fraction is 1:
    // 0..4 exclusive gives 4 and has to be held at 3. For -4..-1 exclusive, 2000000000 gives -4 +
    // 3 * 0.931 = -1.2, which truncates to the excluded -1 and has to be held at -2.
    for (auto [min, max, inclusive, draw, expected] : cases)
    {
        auto state = StateDrawingNext(draw);
        EXPECT_EQ(RngService::Range(min, max, state, inclusive), expected)
            << min << ".." << max << (inclusive ? " inclusive" : "") << " drawing " << draw;
        // Confirms that the constructed draw was the one in use: entry 1 minus a zero entry 22 is
        // still `draw`.
        EXPECT_EQ(state[1], draw);
    }
}

TEST(RngService, RestoreRebuildsTheStateFromTheSeed)
{
    auto data = RngService::CreateRngData(99);
    RngService rng(data);
    for (int i = 0; i < 70; ++i)
        rng.Range(0, 1000);
    // After 70 draws the index has wrapped round to 15. Restoring to the present count replays the
    // seed that far and must arrive at this same array.
    auto current = *data->State();
    auto heldView = data->State();
    rng.Restore(rng.Counter());
    EXPECT_EQ(*data->State(), current);

    rng.Restore(3);
    EXPECT_EQ(rng.Counter(), 3);
    EXPECT_EQ(*data->State(), RngService::Restore(3, 99));
    EXPECT_EQ(RngService::Restore(0, 99), RngService::GenerateRngState(99));
    // A negative count replays nothing, the same as zero.
    EXPECT_EQ(RngService::Restore(-4, 99), RngService::GenerateRngState(99));

    // A view held from before shows the array it was taken of, which later draws no longer change.
    auto liveView = data->State();
    rng.Next();
    EXPECT_EQ(*heldView, current);
    // This view was taken after the restore, so it shares the array in use, and its index moves
    // from 3 to 4 with the draw.
    EXPECT_EQ((*liveView)[0], 4);
}

TEST(RngService, BrokenStatesFailInsteadOfReadingOutsideThem)
{
    // A state needs exactly 56 entries. The wrong length, here 55, ends the message; a null state
    // has no length to report, so its message stops after "has".
    auto shortData = std::make_shared<RngData>(1, 0, std::vector<std::int32_t>(55, 0));
    RngService shortRng(shortData);
    try
    {
        shortRng.Peek();
        ADD_FAILURE() << "peek returned";
    }
    catch (const Engine::IndexOutOfRangeError& error)
    {
        EXPECT_STREQ(error.what(),
                     "The Random data created has the wrong state date.It should have a lenght of 56 but has 55");
    }
    try
    {
        RngService::CopyRngState(nullptr);
        ADD_FAILURE() << "copy returned";
    }
    catch (const Engine::IndexOutOfRangeError& error)
    {
        EXPECT_STREQ(error.what(),
                     "The Random data created has the wrong state date.It should have a lenght of 56 but has ");
    }

    RngService empty(std::make_shared<RngData>());
    EXPECT_THROW(empty.Next(), Engine::IndexOutOfRangeError);
    RngService tiny(std::make_shared<RngData>(1, 0, std::vector<std::int32_t>(10, 0)));
    EXPECT_THROW(tiny.Range(0, 5), Engine::IndexOutOfRangeError);
    // The length is right here, but index -40 points outside the entries, so a draw has to check
    // the index as well as the size.
    auto corrupt = StateDrawingNext(1);
    corrupt[0] = -40;
    EXPECT_THROW(RngService::Range(0, 5, corrupt, false), Engine::IndexOutOfRangeError);
    EXPECT_THROW(RngService(nullptr), Engine::ArgumentNullError);
}

TEST(RngServiceExtensions, CheckChanceDrawsInTenThousandths)
{
    RngService rng(RngService::CreateRngData(5));
    // A chance of zero or less is answered without a draw. From 100 up the call still counts, and
    // 1e30 must not overflow on its way to a whole number. 0.005 percent is half a ten-thousandth,
    // which truncates to 0, and no draw is below 0.
    EXPECT_FALSE(RngServiceExtensions::CheckChance(rng, 0.0f));
    EXPECT_FALSE(RngServiceExtensions::CheckChance(rng, -5.0f));
    EXPECT_EQ(rng.Counter(), 0);
    EXPECT_TRUE(RngServiceExtensions::CheckChance(rng, 100.0f));
    EXPECT_TRUE(RngServiceExtensions::CheckChance(rng, 1e30f));
    EXPECT_FALSE(RngServiceExtensions::CheckChance(rng, 0.005f));
    EXPECT_EQ(rng.Counter(), 3);

    int successes = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // 2.1f lies just under 2.1, so in ten-thousandths it comes to a little less than 210 and
        // truncates to 209. Draws 0 to 208 therefore succeed.
        auto drawn = rng.PeekRange(0, RngServiceExtensions::ChanceResolution);
        auto success = RngServiceExtensions::CheckChance(rng, 2.1f);
        EXPECT_EQ(success, drawn <= 208) << drawn;
        successes += success ? 1 : 0;
    }
    EXPECT_GT(successes, 0);
}

TEST(RngServiceExtensions, WeightedIndexWalksTheRunningSum)
{
    RngService rng(RngService::CreateRngData(8));
    const std::int32_t none[] = {0};
    // An empty list and a lone zero weight give index 0 without touching the generator.
    EXPECT_EQ(RngServiceExtensions::WeightedIndex(rng, {}, 10), 0);
    EXPECT_EQ(RngServiceExtensions::WeightedIndex(rng, none, 10), 0);
    EXPECT_EQ(rng.Counter(), 0);

    const std::int32_t weights[] = {0, 5, 5};
    std::set<int> picked;
    for (int i = 0; i < 500; ++i)
    {
        // The running sums are 0, 5 and 10, and the first one above the draw wins: 0 to 4 pick
        // index 1, 5 to 9 pick index 2. A zero weight covers no draw, so index 0 is not picked.
        auto drawn = rng.PeekRange(0, 10);
        auto index = RngServiceExtensions::WeightedIndex(rng, weights, 10);
        EXPECT_EQ(index, drawn < 5 ? 1 : 2) << drawn;
        picked.insert(index);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2}));

    // A total above the real sum sends the rest to the last index.
    const std::int32_t pair[] = {1, 1};
    for (int i = 0; i < 50; ++i)
    {
        auto drawn = rng.PeekRange(0, 100);
        EXPECT_EQ(RngServiceExtensions::WeightedIndex(rng, pair, 100), drawn == 0 ? 0 : 1);
    }

    const std::int32_t even[] = {3, 3};
    // Two weights do need a draw, and a total of 0 makes its range 0..0 with the end excluded,
    // which is the empty-range error.
    ExpectRangeFailure([&] { RngServiceExtensions::WeightedIndex(rng, even, 0); });

    // A running sum that passes the 32-bit range holds at its top, so a draw beyond the first weight
    // lands on the second one rather than wrapping past it to the last.
    const std::int32_t huge[] = {2000000000, 2000000000, 5};
    for (int i = 0; i < 40; ++i)
    {
        // The first two weights add up to 4000000000, which would wrap to -294967296 in 32 bits
        // and lie below each draw.
        auto drawn = rng.PeekRange(0, INT32_MAX, false);
        EXPECT_EQ(RngServiceExtensions::WeightedIndex(rng, huge, INT32_MAX), drawn < 2000000000 ? 0 : 1) << drawn;
    }
}

} // namespace
