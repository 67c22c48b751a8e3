/*
 * Checks how resource amounts are written and how three label views follow the player's language.
 * The formatter tests compare plain strings and need no scene. The view tests bind a localization
 * service first, then add a view to the object that carries the label and read the label back.
 * Where a test changes the service's current language, the label has to follow without a further
 * call to the view.
 */
#include "KitScreenTest.h"

#include "engine/core/GroupedNumberCulture.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Label.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/LocalizedFontView.h"
#include "game/ui/kit/LocalizedTextSizeView.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/ResourceTextFormatter.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Quellmark::Language;
using Quellmark::ResourceIconType;
using Quellmark::ResourceTextFormatter;

TEST(ResourceTextFormatterTest, AmountsTakeTheirUnitAndOneDecimalAtMost)
{
    // The unit is picked before rounding: 999999 is below a million, so it is 999.999 thousands
    // and rounds to 1000K, not 1M. A decimal of zero is left out, as in 1M. INT64_MIN has no
    // positive counterpart in 64 bits, so it covers the amount whose sign cannot simply be
    // flipped.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},      {1000, "1K"},         {1240, "1.2K"},   {999999, "1000K"},
        {1000000, "1M"}, {15000000, "15M"}, {2500000000, "2.5B"}, {-1500, "-1.5K"}, {INT64_MIN, "-9223372036.9B"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(ResourceTextFormatter::FormatAmount(amount), text) << amount;
    // With the decimal comma of a language that groups its amounts with points.
    Engine::SetGroupedNumberCulture({.DecimalSeparator = ',', .GroupSeparator = '.'});
    EXPECT_EQ(ResourceTextFormatter::FormatAmount(1240), "1,2K");
    EXPECT_EQ(ResourceTextFormatter::FormatAmount(999), "999");
    // The culture outlives this test, so it is put back for the tests that run after it.
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
}

TEST(ResourceTextFormatterTest, AmountsStandBehindTheirSpriteInTheirColour)
{
    EXPECT_EQ(ResourceTextFormatter::Format(ResourceIconType::Mineral, 1240), "<sprite name=\"icon_mineral\">1.2K");
    EXPECT_EQ(ResourceTextFormatter::FormatPlus(ResourceIconType::Gas, 5), "<sprite name=\"icon_gas\"> +5");
    // The colour encloses sprite and amount together, red when there is too little and green when
    // there is enough.
    EXPECT_EQ(ResourceTextFormatter::FormatWithSufficiency(ResourceIconType::Health, 3, false),
              "<color=#D42C35><sprite name=\"icon_ingame_heart\">3</color>");
    EXPECT_EQ(ResourceTextFormatter::FormatWithSufficiency(ResourceIconType::Health, 3, true),
              "<color=#23D420><sprite name=\"icon_ingame_heart\">3</color>");
    // A value outside the known icon types gives an empty name.
    EXPECT_EQ(ResourceTextFormatter::GetSpriteName(static_cast<ResourceIconType>(9)), "");
}

class LocalizedViewTest : public SceneTest
{
protected:
    LocalizedViewTest()
    {
        // The members are set up before this body runs, so the service exists by now, and the
        // views added in the tests find it bound.
        Tavrik::Services::MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }
    // Drops the binding, so that the next test does not meet this one's service.
    ~LocalizedViewTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // Kept under its own type, since the tests change its current language directly.
    std::shared_ptr<ContentLocalization> localization =
        std::make_shared<ContentLocalization>("de", std::vector<std::string>{"common", "network", "popup"});
    Engine::Handle<Engine::SceneObject> object = Engine::SceneObject::Create("text");
    Engine::Handle<Engine::Ui::Label> label = object->AddComponent<Engine::Ui::Label>();
};

TEST_F(LocalizedViewTest, TextFollowsItsKeyAndAnEmptyKeyShowsNothing)
{
    auto view = object->AddComponent<Quellmark::LocalizedTextView>();
    view->SetKey(std::string(Quellmark::LocalizationKeys::CommonCancel));
    EXPECT_EQ(label->Text(), "Abbrechen");
    // Arguments left over from an earlier key must not bring any text back once the key is empty.
    view->SetFormatArgs({Engine::FormatArg(3)});
    view->SetKey("");
    EXPECT_EQ(label->Text(), "");
}

TEST_F(LocalizedViewTest, TheSizeCeilingFollowsTheLanguageButNeverGoesBelowTheMinimum)
{
    // Auto sizing starts switched off, with 30 as the least size and 48 as the largest.
    label->SetAutoSize(false, 30, 48);
    localization->CurrentLanguage().SetValue(Language::De);
    auto view = object->AddComponent<Quellmark::LocalizedTextSizeView>();
    // German asks for 28, which is below the label's least size, so the ceiling stops at 30.
    // Refreshing also switches auto sizing on.
    view->Configure(label, 48, {{Language::De, 28}, {Language::Ja, 40}});
    view->Refresh();
    EXPECT_TRUE(label->AutoSizes());
    EXPECT_EQ(label->AutoSizeMax(), 30.0f);
    // The size for another language can be asked for without switching to it.
    EXPECT_EQ(view->ResolveMaxSize(Language::Ja), 40.0f);
    // A change of language applies at once.
    localization->CurrentLanguage().SetValue(Language::Ja);
    EXPECT_EQ(label->AutoSizeMax(), 40.0f);
    // Korean has no entry and gets the default of 48 given to Configure.
    EXPECT_EQ(view->ResolveMaxSize(Language::Ko), 48.0f);
}

TEST_F(LocalizedViewTest, TheFaceFollowsTheLanguageAndOneWithoutAnEntryGetsTheLabelsOwnBack)
{
    label->SetLanguage("ja");
    localization->CurrentLanguage().SetValue(Language::Ko);
    // The view is added while the object is off, so its font table is in place before it wakes.
    // Waking is when it notes the label's own language, ja, and puts on the face for Korean.
    object->SetActive(false);
    auto view = object->AddComponent<Quellmark::LocalizedFontView>();
    view->SetFontConfig(Quellmark::LocalizationFontConfig(
        {{Language::Ko, Engine::FontFace::Korean}, {Language::ZhTW, Engine::FontFace::TraditionalChinese}}));
    object->SetActive(true);
    EXPECT_EQ(label->Language(), "ko");
    localization->CurrentLanguage().SetValue(Language::ZhTW);
    EXPECT_EQ(label->Language(), "zh-TW");
    // German has no entry, so the noted ja comes back and not the zh-TW that was shown last.
    localization->CurrentLanguage().SetValue(Language::De);
    EXPECT_EQ(label->Language(), "ja") << "the face the label had when the view woke";
}

} // namespace
} // namespace Testing
