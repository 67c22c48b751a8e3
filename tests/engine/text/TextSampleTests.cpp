#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

struct Sample
{
    const char* Language;
    const char* Text;
};

// One paragraph a language, with what each must show: Korean wrapped at spaces, CJK wrapped between
// characters, a German word longer than the line, umlauts, tags, a sprite and the outline.
const Sample Samples[] = {
    {"ko",
     "<size=68>전투 준비 완료!</size>\n벙커를 지키는 <b>용감한 대원들</b>이 외계 행성에 착륙했습니다. 적의 물결을 "
     "막아 내고 <color=#FFE14D>번개</color> 스킬을 합성하세요. <sprite name=\"icon mineral\">1.2K 광물을 "
     "모았습니다.\n<size=36><color=#C9CFF7>가장 작은 글씨도 또렷해야 합니다.</color></size>"},
    {"en", "Hold the bunker against waves of aliens. Merge <color=orange>fire</color>, <color=#6FE0FF>ice</color> and "
           "<color=#FFE14D>thunder</color> skills. Tap <link=\"burn\"><color=#FF8C00>Burn</color></link> to learn "
           "more. A stray < or > prints; <unknown> too."},
    {"ja", "バンカーを守り、エイリアンの波を撃退しよう。スキルを合成して強くなれ。「ガーディアン」は仲間のダメージを肩"
           "代わりする。"},
    {"zh-TW", "守住地堡，抵擋外星人的攻勢。合成火焰、冰霜與雷電技能，召喚英雄一同作戰。<sprite name=gas>300"},
    {"de", "Verteidige den Bunker gegen die Wellen der Außerirdischen: "
           "Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen. Übermütige Größe: <size=70%>kleiner</size> "
           "und <size=60>größer</size>. Äöü ÄÖÜ ß"},
};

// Lays the samples out on the canvas's width at a display density and draws them, one under another.
Testing::SoftwareCanvas RenderSamples(float pixelScale)
{
    auto& text = Testing::SharedTextSystem();
    constexpr float CanvasWidth = 1440.0f;
    constexpr float Margin = 40.0f;
    std::vector<Engine::TextLayout> layouts;
    float height = Margin;
    for (const auto& sample : Samples)
    {
        Engine::TextSettings settings;
        settings.Language = sample.Language;
        settings.FontSize = 48.0f;
        settings.Width = CanvasWidth - 2 * Margin;
        settings.OutlineWidth = 5.0f;
        settings.PixelScale = pixelScale;
        layouts.push_back(text.Layout(sample.Text, settings));
        EXPECT_TRUE(layouts.back().MissingCharacters.empty()) << sample.Language;
        EXPECT_FALSE(layouts.back().Overflowing) << sample.Language;
        height += layouts.back().BoxHeight + Margin;
    }

    Testing::SoftwareCanvas canvas(static_cast<int>(std::lround(CanvasWidth * pixelScale)),
                                   static_cast<int>(std::lround(height * pixelScale)), 0x232659);
    float top = height - Margin;
    for (const auto& layout : layouts)
    {
        float bottom = top - layout.BoxHeight;
        canvas.FrameBox(Margin, bottom, layout.BoxWidth, layout.BoxHeight, 0x6fe0ff, pixelScale);
        canvas.Draw(text, layout, Margin, bottom, pixelScale);
        top = bottom - Margin;
    }
    return canvas;
}

} // namespace

// Writes text-sample-540.png (the default window) and text-sample-1440.png (a phone's full resolution)
// to the folder in QUELLMARK_TEXT_SAMPLES, or to the test's temporary folder.
TEST(TextSample, RendersAParagraphInEachLanguageAtTwoDensities)
{
    const char* folder = std::getenv("QUELLMARK_TEXT_SAMPLES");
    std::string target = folder ? std::string(folder) + "/" : testing::TempDir();
    for (int width : {540, 1440})
    {
        auto canvas = RenderSamples(static_cast<float>(width) / 1440.0f);
        EXPECT_GT(canvas.InkedPixels(), width * 50);
        EXPECT_TRUE(canvas.WritePng(target + "text-sample-" + std::to_string(width) + ".png"));
    }
}
