// Layouts made again into kept lists: the same result as a fresh layout, and no allocation once warm.
#include "AllocationCounter.h"
#include "TextTestSupport.h"

#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextLayout;
using Engine::TextSettings;
using Testing::Box;
using Testing::Lay;

// Compares two layouts field by field, floats exactly, so both must come from the same
// calculation. Atlas pages and texture coordinates count too: both layouts have to draw from the
// same atlas, with no fresh start between them. The sizes are asserted before each loop because b
// is indexed by a's count; a failed assertion leaves this function only, and the calling test goes
// on.
void ExpectSameLayout(const TextLayout& a, const TextLayout& b, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(a.Glyphs.size(), b.Glyphs.size());
    for (std::size_t i = 0; i < a.Glyphs.size(); ++i)
    {
        const auto& x = a.Glyphs[i];
        const auto& y = b.Glyphs[i];
        EXPECT_TRUE(x.Page == y.Page && x.Rect == y.Rect && x.U0 == y.U0 && x.V0 == y.V0 && x.U1 == y.U1 &&
                    x.V1 == y.V1 && x.Color == y.Color && x.BottomColor == y.BottomColor && x.Outline == y.Outline &&
                    x.Character == y.Character && x.Visible == y.Visible)
            << "glyph " << i;
    }
    ASSERT_EQ(a.Sprites.size(), b.Sprites.size());
    for (std::size_t i = 0; i < a.Sprites.size(); ++i)
        EXPECT_TRUE(a.Sprites[i].Name == b.Sprites[i].Name && a.Sprites[i].Rect == b.Sprites[i].Rect &&
                    a.Sprites[i].Color == b.Sprites[i].Color && a.Sprites[i].Character == b.Sprites[i].Character &&
                    a.Sprites[i].Visible == b.Sprites[i].Visible)
            << "sprite " << i;
    ASSERT_EQ(a.Characters.size(), b.Characters.size());
    for (std::size_t i = 0; i < a.Characters.size(); ++i)
        EXPECT_TRUE(a.Characters[i].Rect == b.Characters[i].Rect &&
                    a.Characters[i].CodePoint == b.Characters[i].CodePoint &&
                    a.Characters[i].Line == b.Characters[i].Line && a.Characters[i].Link == b.Characters[i].Link &&
                    a.Characters[i].Visible == b.Characters[i].Visible)
            << "character " << i;
    ASSERT_EQ(a.Links.size(), b.Links.size());
    for (std::size_t i = 0; i < a.Links.size(); ++i)
        EXPECT_TRUE(a.Links[i].Id == b.Links[i].Id && a.Links[i].Characters == b.Links[i].Characters &&
                    a.Links[i].Boxes == b.Links[i].Boxes)
            << "link " << i;
    ASSERT_EQ(a.Lines.size(), b.Lines.size());
    for (std::size_t i = 0; i < a.Lines.size(); ++i)
        EXPECT_TRUE(a.Lines[i].Baseline == b.Lines[i].Baseline && a.Lines[i].Width == b.Lines[i].Width &&
                    a.Lines[i].FirstCharacter == b.Lines[i].FirstCharacter &&
                    a.Lines[i].CharacterCount == b.Lines[i].CharacterCount)
            << "line " << i;
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.PreferredWidth, b.PreferredWidth);
    EXPECT_EQ(a.PreferredHeight, b.PreferredHeight);
    EXPECT_EQ(a.Overflowing, b.Overflowing);
    EXPECT_EQ(a.MissingCharacters, b.MissingCharacters);
    EXPECT_EQ(a.MaxVisibleCharacters(), b.MaxVisibleCharacters());
}

// A battle starts the atlas afresh and draws its labels again: each glyph is rendered again into the
// first page, which has room, into storage that the glyphs before the fresh start left, and nothing is
// allocated.
TEST(TextLayout, GlyphsDrawnAgainAfterAFreshStartAllocateNothing)
{
    // A text system of its own, since the fresh start below empties the atlas and the page counts
    // must come from these two texts alone.
    Engine::TextSystem text;
    auto plain = Box("en", 600);
    auto outlined = plain;
    outlined.OutlineWidth = 3.0f;
    const std::string wave = "WAVE 12 Gold 3,400";
    TextLayout hud;
    TextLayout label;
    // Warms up the two kept layouts, the text system's lists and the glyph storage before anything
    // is counted.
    for (int frame = 0; frame < 2; ++frame)
    {
        text.Layout(wave, plain, hud);
        text.Layout("1000000/1060", outlined, label);
        text.EndFrame();
    }
    // The request takes effect at the end of the frame, so EndFrame has to follow before the atlas
    // is empty.
    text.StartAtlasAfresh();
    text.EndFrame();
    ASSERT_EQ(text.Atlas().PagesInUse(), 0);

    // Read after the fresh start, so that only the two layouts are counted. The difference is
    // checked before the comparison at the end, whose fresh layout allocates lists of its own.
    const auto before = Bench::AllocationCount();
    text.Layout(wave, plain, hud);
    text.Layout("1000000/1060", outlined, label);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_TRUE(text.IsCurrent(hud));
    EXPECT_EQ(text.Atlas().PagesInUse(), 1);
    ExpectSameLayout(hud, text.Layout(wave, plain), wave);
}

// A label that is laid out again (a damage number's pop, a bar's hit points) lays out into its own
// lists and the text system's: the result is what a fresh layout gives, whatever the lists held
// before, and once warm a layout allocates nothing.
TEST(TextLayout, ALayoutIntoKeptListsIsAFreshOneAndAllocatesNothingOnceWarm)
{
    auto plain = Box("en", 600);
    auto outlined = plain;
    outlined.OutlineWidth = 3.0f;
    outlined.AlignX = Engine::TextAlignX::Center;
    // A box of 150 by 60 with a size free between 12 and 48 makes the layout search for a size
    // that fits, which has to work in the kept lists as well.
    auto shrinking = Box("en", 150, 60);
    shrinking.AutoSize = true;
    shrinking.AutoSizeMin = 12.0f;
    shrinking.AutoSizeMax = 48.0f;
    auto rich = plain;
    rich.SpriteAspect = [](std::string_view name) { return name == "wide" ? 2.0f : 1.0f; };
    // The limit is shorter than the text, so the comparison of the Visible flags has something to
    // tell apart.
    rich.MaxVisibleCharacters = 6;
    auto korean = Box("ko", 220);
    // The order matters, as each text is laid out over what the one before left in the lists.
    // After the 15 characters of 1000000000/1060 come the two of 28, so leftovers would show up as
    // a wrong count; the empty text at the end has to clear everything.
    const std::vector<std::pair<std::string, TextSettings>> texts = {
        {"<link=\"shop\">Open the <b>shop</b></link> <sprite name=\"wide\"> 1,200 <link=\"more\">more</link>", rich},
        {"1000000000/1060", outlined},
        {"28", outlined},
        {"<color=#ff0000>Wave</color> <size=70%>3</size>\nNext wave incoming", shrinking},
        {"벙커를 지키는 용감한 대원들이 외계 행성에", korean},
        {"", plain},
    };

    TextLayout reused;
    // Lays out every text in turn into the same layout. Without compare it skips the fresh
    // layouts, whose own allocations would otherwise be counted.
    auto round = [&](bool compare) {
        for (const auto& [text, settings] : texts)
        {
            Testing::SharedTextSystem().Layout(text, settings, reused);
            if (compare)
                ExpectSameLayout(reused, Lay(text, settings), text);
        }
    };
    // The first round starts from an empty layout, the second from lists that have already held
    // every text, so the first text too is checked on used lists.
    round(true);
    round(true);
    const auto before = Bench::AllocationCount();
    round(false);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    // A new reading keeps the measuring apart from the layouts counted above. It runs after them,
    // when the shared lists are already warm.
    const auto measuring = Bench::AllocationCount();
    for (const auto& [text, settings] : texts)
        Testing::SharedTextSystem().PreferredSize(text, settings, 300.0f);
    EXPECT_EQ(Bench::AllocationCount() - measuring, 0u) << "measuring works in the same lists";
}

} // namespace
