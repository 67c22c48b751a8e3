/*
 * Tests Baker over SVG pictures: the PNGs it writes, the manifest that describes them, and what a
 * later run does again, leaves alone or removes. The fixture keeps a content and an output folder
 * under one temporary root. A test writes sources with Write and Svg, calls Run, then looks at the
 * report, the files or the manifest. Several tests call Run more than once; as each call makes a
 * new Baker, the output folder is what carries knowledge from one run to the next.
 */
#include "bake/BakeSvg.h"
#include "bake/Baker.h"
#include "engine/core/Error.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class BakerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _root = fs::temp_directory_path() / ("quellmark-bake-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }

    void TearDown() override { fs::remove_all(_root); }

    fs::path Content() const { return _root / "content"; }
    fs::path Out() const { return _root / "out"; }

    void Write(const std::string& relative, const std::string& text) const
    {
        fs::create_directories((Content() / relative).parent_path());
        std::ofstream(Content() / relative) << text;
    }

    Bake::BakeReport Run() const { return Bake::Baker(Content(), Out()).Run(); }

    nlohmann::json Manifest() const
    {
        std::ifstream stream(Out() / "art/sprites.json");
        // Parsing throws when the manifest is missing or empty, so a test that calls this also
        // proves that the run wrote one.
        return nlohmann::json::parse(stream);
    }

    static std::string Svg(const std::string& rootAttributes, const std::string& body = "")
    {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + rootAttributes + ">" + body + "</svg>";
    }

private:
    fs::path _root;
};

TEST_F(BakerTest, BakesAtDeclaredSizeTimesScaleAsStraightAlpha)
{
    // The left half is opaque red, the right half white at half alpha.
    Write("art/ui/half.svg", Svg(R"(width="10" height="4" viewBox="0 0 10 4" data-scale="2")",
                                 R"(<rect width="5" height="4" fill="#ff0000"/>)"
                                 R"(<rect x="5" width="5" height="4" fill="#ffffff" fill-opacity="0.5"/>)"));
    auto report = Run();
    ASSERT_EQ(report.Baked, std::vector<std::string>{"art/ui/half.svg"});

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels, so the buffer has four bytes a pixel whatever
    // `channels` reports. The caller owns it and must free it.
    unsigned char* pixels = stbi_load((Out() / "art/ui/half.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 8);
    // Both samples are in row 3 of the 20 pixel wide picture. The colours meet at column 10, which
    // is 5 units times scale 2, so columns 2 and 17 are well clear of blended edge pixels. The
    // left offset is (3 * 20 + 2) * 4 = 248 bytes.
    const unsigned char* left = pixels + (3 * width + 2) * 4;
    const unsigned char* right = pixels + (3 * width + 17) * 4;
    EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(right[0], 255) << "colour is not premultiplied";
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(right[3], 128, 1);
    stbi_image_free(pixels);
}

TEST_F(BakerTest, ManifestCarriesNamePivotSliceAndScale)
{
    Write("art/ui/popup frame.svg",
          Svg(R"(width="200" height="100" data-scale="2" data-pivot="0.5 0" data-slice="40 30 40 20")"));
    Write("art/icons/icon_gold.svg", Svg(R"(width="64px" height="64px")"));
    Run();

    const auto manifest = Manifest();
    ASSERT_EQ(manifest.size(), 2u);
    const auto& frame = manifest.at("popup frame");
    EXPECT_EQ(frame.at("file"), "art/ui/popup frame.png");
    EXPECT_EQ(frame.at("size"), nlohmann::json::parse("[400, 200]"));
    EXPECT_EQ(frame.at("scale"), 2.0);
    EXPECT_EQ(frame.at("pivot"), nlohmann::json::parse("[0.5, 0.0]"));
    // The slice is declared as left, top, right, bottom in the SVG's own units and recorded in
    // baked pixels: 40 30 40 20 at scale 2 becomes 80, 60, 80, 40. The pivot is a fraction and is
    // not scaled.
    EXPECT_EQ(frame.at("slice"), nlohmann::json::parse(R"({"left": 80, "top": 60, "right": 80, "bottom": 40})"));

    const auto& gold = manifest.at("icon_gold");
    EXPECT_EQ(gold.at("size"), nlohmann::json::parse("[64, 64]"));
    // Without data-pivot the centre is recorded, and without data-slice the key is left out.
    EXPECT_EQ(gold.at("pivot"), nlohmann::json::parse("[0.5, 0.5]"));
    EXPECT_FALSE(gold.contains("slice"));
}

TEST_F(BakerTest, ASecondAddressListsTheSameSpriteAndMayNotTakeAnothersName)
{
    Write("art/ui/Back_1.svg", Svg(R"(width="8" height="8" data-address="Sprites/UI/Back_1")"));
    Run();
    const auto manifest = Manifest();
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.at("Sprites/UI/Back_1").at("file"), "art/ui/Back_1.png");
    EXPECT_EQ(manifest.at("Back_1").at("file"), "art/ui/Back_1.png");

    // Back_1 is already the file name of the first sprite, which is still in the content, so
    // claiming it as a second address is refused.
    Write("art/ui/other.svg", Svg(R"(width="8" height="8" data-address="Back_1")"));
    EXPECT_THROW(Run(), Engine::FormatError);
}

TEST_F(BakerTest, SkipsUnchangedRebakesChangedAndRemovesDeleted)
{
    Write("art/a.svg", Svg(R"(width="8" height="8")"));
    Write("art/b.svg", Svg(R"(width="8" height="8")"));
    Write("art/c.svg", Svg(R"(width="8" height="8")"));
    EXPECT_EQ(Run().Baked.size(), 3u);

    auto again = Run();
    EXPECT_TRUE(again.Baked.empty());
    EXPECT_EQ(again.Unchanged.size(), 3u);

    Write("art/a.svg", Svg(R"(width="16" height="8")"));
    // One run meets three cases: a has new text, b is unchanged but its output is gone, and c has
    // lost its source. The first two count as baked, the third as removed.
    fs::remove(Out() / "art/b.png");
    fs::remove(Content() / "art/c.svg");
    auto changed = Run();
    EXPECT_EQ(changed.Baked, (std::vector<std::string>{"art/a.svg", "art/b.svg"})) << "a changed, b's PNG vanished";
    EXPECT_EQ(changed.Removed, std::vector<std::string>{"art/c.svg"});
    EXPECT_FALSE(fs::exists(Out() / "art/c.png"));

    const auto manifest = Manifest();
    EXPECT_EQ(manifest.at("a").at("size"), nlohmann::json::parse("[16, 8]"));
    EXPECT_TRUE(manifest.contains("b"));
    EXPECT_FALSE(manifest.contains("c"));
}

TEST_F(BakerTest, AHalfCopyIsThePictureAsTheGameReadsItHalved)
{
    // Odd sizes, colours and alpha that vary pixel to pixel: every two by two block averages apart.
    Write(
        "art/ui/backdrop.svg",
        Svg(R"(width="13" height="9" viewBox="0 0 13 9" data-half-copy="true")",
            R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#102080"/><stop offset="1" stop-color="#f0a020" stop-opacity="0.3"/></linearGradient></defs>)svg"
            R"svg(<rect width="13" height="9" fill="url(#g)"/><circle cx="4" cy="5" r="3" fill="#ff0000" fill-opacity="0.7"/>)svg"));
    Write("art/ui/plain.svg", Svg(R"(width="8" height="8" data-half-copy="false")"));
    ASSERT_EQ(Run().Baked.size(), 2u);

    const auto manifest = Manifest();
    EXPECT_EQ(manifest.at("backdrop").at("half"), "art/ui/backdrop.half.png");
    EXPECT_EQ(manifest.at("backdrop").at("size"), nlohmann::json::parse("[13, 9]")) << "the record keeps the whole";
    EXPECT_FALSE(manifest.at("plain").contains("half"));
    EXPECT_FALSE(fs::exists(Out() / "art/ui/plain.half.png"));

    const auto half = Engine::Image::LoadPng(Out() / "art/ui/backdrop.half.png");
    const auto halved = Engine::Image::LoadPng(Out() / "art/ui/backdrop.png", 1);
    ASSERT_TRUE(half && halved);
    // An odd side rounds up when halved: 13 gives 7 and 9 gives 5.
    EXPECT_EQ(half->Width(), 7);
    EXPECT_EQ(half->Height(), 5);
    ASSERT_EQ(half->Width(), halved->Width());
    ASSERT_EQ(half->Height(), halved->Height());
    // The sizes are asserted equal above, so reading 7 * 5 * 4 = 140 bytes stays inside both
    // pictures.
    EXPECT_TRUE(std::equal(half->Data(), half->Data() + 7 * 5 * 4, halved->Data())) << "the same pixels";

    // The copy goes with its source, and a value that is neither true nor false is refused.
    fs::remove(Content() / "art/ui/backdrop.svg");
    Write("art/ui/wrong.svg", Svg(R"(width="8" height="8" data-half-copy="yes")"));
    EXPECT_THROW(Run(), Engine::FormatError);
    // The run throws because of wrong.svg, yet the outputs of the deleted source must be gone all
    // the same.
    EXPECT_FALSE(fs::exists(Out() / "art/ui/backdrop.png"));
    EXPECT_FALSE(fs::exists(Out() / "art/ui/backdrop.half.png"));
}

TEST_F(BakerTest, UnreadableStateRebakesEverything)
{
    Write("art/a.svg", Svg(R"(width="8" height="8")"));
    Run();
    std::ofstream(Out() / ".bake-state.json") << "{ not json";
    // A broken state file is no error: it counts as knowing nothing, so the source is baked again.
    // The run after it finds the source unchanged, which shows that a readable state was written.
    EXPECT_EQ(Run().Baked, std::vector<std::string>{"art/a.svg"});
    EXPECT_EQ(Run().Unchanged, std::vector<std::string>{"art/a.svg"});
}

TEST_F(BakerTest, RefusesDuplicateNamesNamingBothFiles)
{
    // A sprite's name is its file name without folder or extension, so these two clash although
    // their paths differ.
    Write("art/ui/star.svg", Svg(R"(width="8" height="8")"));
    Write("art/icons/star.svg", Svg(R"(width="8" height="8")"));
    try
    {
        Run();
        FAIL() << "duplicate names were accepted";
    }
    catch (const Engine::DuplicateKeyError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"star\""), std::string::npos) << message;
        EXPECT_NE(message.find("art/icons/star.svg"), std::string::npos) << message;
        EXPECT_NE(message.find("art/ui/star.svg"), std::string::npos) << message;
    }
    // The refusal must leave no picture behind under the disputed name.
    EXPECT_FALSE(fs::exists(Out() / "art/ui/star.png"));
}

TEST_F(BakerTest, BadMetadataFailsNamingTheFileAndBakesTheRest)
{
    // Each case becomes a file named after it, so the message can be searched for every one. The
    // wide slice takes 5 from the left and 5 from the right, 10 in all, of a picture 8 wide; the
    // short one has three numbers instead of four.
    const std::pair<std::string, std::string> cases[] = {
        {"no width", R"(height="8")"},
        {"percent", R"(width="100%" height="8")"},
        {"short slice", R"(width="8" height="8" data-slice="1 2 3")"},
        {"wide slice", R"(width="8" height="8" data-slice="5 0 5 0")"},
        {"zero scale", R"(width="8" height="8" data-scale="0")"},
        {"word pivot", R"(width="8" height="8" data-pivot="centre middle")"},
    };
    for (const auto& [name, attributes] : cases)
        Write("art/bad/" + name + ".svg", Svg(attributes));
    Write("art/bad/not svg.svg", "<html/>");
    Write("art/bad/letters.svg", Svg(R"(width="8" height="8")", "<text>x2</text>"));
    Write("art/good.svg", Svg(R"(width="8" height="8")"));

    try
    {
        Run();
        FAIL() << "bad files were accepted";
    }
    catch (const Engine::FormatError& error)
    {
        const std::string message = error.what();
        // One exception has to name all the bad files, so the run must go on past the first
        // failure and throw at its end.
        for (const auto& [name, attributes] : cases)
            EXPECT_NE(message.find("art/bad/" + name + ".svg"), std::string::npos) << name << ": " << message;
        EXPECT_NE(message.find("art/bad/not svg.svg"), std::string::npos) << message;
        EXPECT_NE(message.find("art/bad/letters.svg"), std::string::npos) << message;
    }
    // Both the good picture and a manifest listing it alone are written although the run throws.
    EXPECT_TRUE(fs::exists(Out() / "art/good.png"));
    EXPECT_EQ(Manifest().size(), 1u);
}

} // namespace
