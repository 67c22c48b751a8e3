#include "TextTestSupport.h"

#include <gtest/gtest.h>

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
    {"ko", "<b>전투 준비</b> 완료!\n벙커를 지키는 용감한 대원들이 외계 행성에 착륙했습니다. 적의 물결을 막아 내고 "
           "<color=#FFE14D>번개</color> 스킬을 합성하세요. <sprite name=\"icon mineral\">1.2K 광물을 모았습니다."},
    {"en", "Hold the bunker against waves of aliens. Merge <color=orange>fire</color>, <color=#6FE0FF>ice</color> and "
           "<color=#FFE14D>thunder</color> skills. Tap <link=\"burn\"><color=#FF8C00>Burn</color></link> to learn "
           "more. A stray < or > prints; <unknown> too."},
    {"ja", "バンカーを守り、エイリアンの波を撃退しよう。スキルを合成して強くなれ。「ガーディアン」は仲間のダメージを肩"
           "代わりする。"},
    {"zh-TW", "守住地堡，抵擋外星人的攻勢。合成火焰、冰霜與雷電技能，召喚英雄一同作戰。<sprite name=gas>300"},
    {"de", "Verteidige den Bunker gegen die Wellen der Außerirdischen. "
           "Donaudampfschifffahrtsgesellschaftskapitän. Übermütige Größe: <size=70%>kleiner</size> und "
           "<size=60>größer</size>. Äöü ÄÖÜ ß"},
};

} // namespace

TEST(TextSample, RendersAParagraphInEachLanguage)
{
    auto& text = Testing::SharedTextSystem();
    constexpr float Width = 520.0f;
    constexpr float Margin = 20.0f;
    std::vector<Engine::TextLayout> layouts;
    float height = Margin;
    for (const auto& sample : Samples)
    {
        Engine::TextSettings settings;
        settings.Language = sample.Language;
        settings.FontSize = 40.0f;
        settings.Width = Width;
        settings.OutlineWidth = 4.0f;
        layouts.push_back(text.Layout(sample.Text, settings));
        EXPECT_TRUE(layouts.back().MissingCharacters.empty()) << sample.Language;
        EXPECT_FALSE(layouts.back().Overflowing) << sample.Language;
        height += layouts.back().BoxHeight + Margin;
    }

    Testing::SoftwareCanvas canvas(static_cast<int>(Width + 2 * Margin), static_cast<int>(height), 0x232659);
    float top = height - Margin;
    for (const auto& layout : layouts)
    {
        float bottom = top - layout.BoxHeight;
        canvas.FrameBox(Margin, bottom, layout.BoxWidth, layout.BoxHeight, 0x6fe0ff);
        canvas.Draw(text, layout, Margin, bottom);
        top = bottom - Margin;
    }
    EXPECT_GT(canvas.InkedPixels(), 10000);

    const char* path = std::getenv("QUELLMARK_TEXT_SAMPLE");
    std::string target = path ? path : testing::TempDir() + "text-sample.png";
    EXPECT_TRUE(canvas.WritePng(target));
}
