/*
 * Checks text lookup and what surrounds it: formatting, Korean particles, named tokens, language
 * codes, fonts and the languages on offer. Catalog and Row build small catalogues in memory, so a
 * test states the very texts it reads and needs no content files. The service starts in the
 * language that the settings hold, so a test sets that first, and SetLanguage writes the choice
 * back to the same settings. A live service also changes the label language and the digit grouping
 * that code outside it sees, so some tests watch those instead of the service.
 */
#include "game/data/configs/HordeConfigs.h"
#include "game/platform/localization/KoreanParticles.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LanguageSuggestionService.h"
#include "game/platform/localization/LocalizationFontConfig.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/localization/TextTokens.h"

#include "FakeGameSettingsModel.h"
#include "engine/device/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/DataService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/records/SettingsRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Rows go in as listed, and their order matters: when two share a key, the earlier one supplies
// the text.
std::shared_ptr<const LocalizationCatalog> Catalog(std::vector<LocalizationConfig> rows)
{
    return std::make_shared<const LocalizationCatalog>(rows);
}

// An empty string stands for a text that is not there, which is what sends a lookup on to English
// or to the marker. Japanese may be left out for that reason. German and Traditional Chinese are
// not set at all, so those languages have nothing of their own in these catalogues.
LocalizationConfig Row(std::string_view key, std::string ko, std::string en, std::string ja = {})
{
    LocalizationConfig row;
    row.Key = std::string(key);
    row.Ko = std::move(ko);
    row.En = std::move(en);
    row.Ja = std::move(ja);
    return row;
}

// GoogleTest builds a new fixture for each test, so a language or a save count left by one test
// never reaches the next.
class LocalizationServiceTest : public ::testing::Test
{
protected:
    // The service goes on writing to these settings after it is built. As a member they outlive
    // the services, which are locals of the test bodies.
    Testing::FakeGameSettingsModel _settings;
};

// Lookup tries the current language, then English, then gives the key inside a marker that shows
// on screen. Get, TryGet and GetOrRaw differ in how they report a text that was not found.
TEST_F(LocalizationServiceTest, FallsBackToEnglishAndThenToTheMissingMarker)
{
    // Set before the service is built, because the constructor is where the stored language is
    // read.
    _settings.Language().SetValue(Language::Ja);
    LocalizationService service(
        Catalog({Row("a.only_en", "가", "A"), Row("a.japanese", "나", "B", "ビ"), Row("a.korean_only", "다", ""),
                 Row("a.first", "1", "first"), Row("a.first", "2", "second"), Row("#comment", "x", "x")}),
        _settings);

    EXPECT_EQ(service.Get("a.only_en"), "A");
    EXPECT_EQ(service.Get("a.japanese"), "ビ");
    // Korean is no fallback for the other languages.
    EXPECT_EQ(service.Get("a.korean_only"), "[MISSING:a.korean_only]");
    // Both rows of this key lack Japanese, so the answer is the English of the first row; the
    // second row is ignored, not merged or preferred.
    EXPECT_EQ(service.Get("a.first"), "first");
    // A row whose key starts with "#" is a note in the table: it has an English text here, yet the
    // lookup treats it as absent.
    EXPECT_EQ(service.Get("#comment"), "[MISSING:#comment]");
    EXPECT_EQ(service.Get("a.unknown"), "[MISSING:a.unknown]");
    // An empty key means that there is nothing to show, so it gives an empty text and no marker.
    EXPECT_EQ(service.Get(""), "");

    // TryGet follows the same fallbacks but answers nullopt in place of the marker, so a caller
    // can put its own default there.
    EXPECT_EQ(service.TryGet("a.japanese"), "ビ");
    EXPECT_EQ(service.TryGet("a.korean_only"), std::nullopt);
    EXPECT_EQ(service.TryGet(""), std::nullopt);

    // The raw text replaces an empty key only. A key that is given but unknown still shows its
    // marker, which keeps a missing row visible.
    EXPECT_EQ(LocalizationServiceExtensions::GetOrRaw(service, "", "raw"), "raw");
    EXPECT_EQ(LocalizationServiceExtensions::GetOrRaw(service, "a.unknown", "raw"), "[MISSING:a.unknown]");
}

// A text that cannot be formatted comes back unchanged, so a mistake in one translation shows its
// braces and does not stop the screen.
TEST_F(LocalizationServiceTest, FormatsWithArgumentsAndKeepsTheTextWhenTheFormatFails)
{
    LocalizationService service(
        Catalog({Row("f.one", "", "Gold {0}"), Row("f.second", "", "Only {1}"), Row("f.brace", "", "a { b")}),
        _settings);
    const Engine::FormatArg seven[] = {7};

    EXPECT_EQ(service.Get("f.one", seven), "Gold 7");
    EXPECT_EQ(service.Get("f.one", {}), "Gold {0}");
    // Index 1 needs a second argument and just one is passed, so formatting fails and the written
    // text is returned.
    EXPECT_EQ(service.Get("f.second", seven), "Only {1}");
    // The lone brace opens no valid placeholder, which is the other way to fail: the text is
    // malformed whatever the arguments are.
    EXPECT_EQ(service.Get("f.brace", seven), "a { b");
    EXPECT_EQ(service.Get("f.brace", {}), "a { b");
    EXPECT_EQ(service.Get("f.unknown", seven), "[MISSING:f.unknown]");
    EXPECT_EQ(service.Get("", seven), "");
}

// The form depends on the last sound of the value as read in Korean. 30 is read 삼십 and ends in a
// consonant, so "을(를)" becomes 을; 2 is read 이 and ends in a vowel, so it becomes 를. A final ㄹ
// counts as a consonant except before 으로(로), where it takes 로: 1 (일) gives "1을" but "1로".
TEST(KoreanParticlesTest, APairAfterANumberOrAWordKeepsTheFormTheValueTakes)
{
    struct Case
    {
        std::string_view Format;
        Engine::FormatArg Arg;
        std::string_view Expected;
    };
    // Large round numbers end in their unit's name: 10 to the 12th is 조, a vowel, and 10 to the
    // 16th is 경, a consonant. What counts is the number as written, so 2.0 ends in a read zero (영)
    // and takes 을. The pair may be written in either order. It stays whole when the sound is
    // unknown ("Torch", "10%"), when other characters stand between it and the value, or when
    // doubled braces mean that there is no value.
    const Case cases[] = {
        {"{0}을(를)", 30, "30을"},
        {"{0}을(를)", 20, "20을"},
        {"{0}을(를)", 2, "2를"},
        {"{0}을(를)", 1, "1을"},
        {"{0}을(를)", 0, "0을"},
        {"{0}을(를)", 100, "100을"},
        {"{0}을(를)", 10000, "10000을"},
        {"{0}을(를)", 15, "15를"},
        {"{0}이(가)", 3, "3이"},
        {"{0}이(가)", 4, "4가"},
        {"{0}은(는)", 6, "6은"},
        {"{0}은(는)", 9, "9는"},
        {"{0}과(와)", 7, "7과"},
        {"{0}과(와)", 5, "5와"},
        {"{0}를(을)", 8, "8을"},
        {"{0}으로(로)", 3, "3으로"},
        {"{0}으로(로)", 10, "10으로"},
        {"{0}으로(로)", 1, "1로"},
        {"{0}으로(로)", 7, "7로"},
        {"{0}로(으로)", 2, "2로"},
        {"{0}이(가)", 1'000'000'000'000, "1000000000000가"},
        {"{0}이(가)", 10'000'000'000'000'000, "10000000000000000이"},
        {"{0:N0}이(가)", 20'000, "20,000이"},
        {"{0:0.0}을(를)", 2.0, "2.0을"},
        {"{0:N0}을(를)", 1234, "1,234를"},
        {"{0:0.#}을(를)", 1.5, "1.5를"},
        {"{0}을(를)", std::string_view("12"), "12를"},
        {"{0}을(를)", std::string_view("토치"), "토치를"},
        {"{0}이(가)", std::string_view("어쌔신"), "어쌔신이"},
        {"{0}으로(로)", std::string_view("레일"), "레일로"},
        {"{0}을(를)", std::string_view("Torch"), "Torch을(를)"},
        {"{0}을(를)", std::string_view("10%"), "10%을(를)"},
        {"{0}% 을(를)", 2, "2% 을(를)"},
        {"{{0}}을(를)", 2, "{0}을(를)"},
    };
    for (const auto& c : cases)
    {
        const Engine::FormatArg args[] = {c.Arg};
        // Resolving comes before formatting, because it needs the placeholder to tell which value
        // stands before a pair. It changes the pair alone and leaves the placeholder for
        // FormatComposite.
        EXPECT_EQ(Engine::FormatComposite(KoreanParticles::ResolveAfterValues(c.Format, args, Engine::InvariantCulture),
                                          args),
                  c.Expected)
            << c.Format;
    }
}

// A value filled by name takes its count's form and its particle as a numbered one does.
TEST(TextTokensTest, ANamedValueTakesItsCountsFormAndItsParticle)
{
    struct Case
    {
        std::string_view Text;
        std::string_view Token;
        std::string_view Value;
        std::string_view Written;
    };
    // Just "1" takes the first form; "2", "1.5" and the range "1~2" take the second. A name must
    // match in full, so filling {a} leaves {ab} and {ab|x|y} alone, and filling {b} leaves {a|x|y}
    // for a later call. An unclosed form stays as written. A value that ends in markup has no
    // known last sound, so its pair stays. The token is given with its braces: a bare "a" matches
    // nothing.
    const Case cases[] = {
        {"{a} more {a|enemy|enemies}", "{a}", "1", "1 more enemy"},
        {"{a} more {a|enemy|enemies}", "{a}", "2", "2 more enemies"},
        {"{a} {a|Teil|Teile}", "{a}", "1.5", "1.5 Teile"},
        {"{a} {a|Teil|Teile}", "{a}", "1~2", "1~2 Teile"},
        {"{a}, {a}", "{a}", "1", "1, 1"},
        {"{ab} {ab|x|y} {a|one|many}", "{a}", "1", "{ab} {ab|x|y} one"},
        {"{b} {a|x|y}", "{b}", "1", "1 {a|x|y}"},
        {"{int1} {int1|", "{int1}", "1", "1 {int1|"},
        {"가스 {int1}을(를)", "{int1}", "2", "가스 2를"},
        {"반경 {radius}으로(로) 폭발", "{radius}", "1", "반경 1로 폭발"},
        {"{unit}이(가) 전장에", "{unit}", "어쌔신", "어쌔신이 전장에"},
        {"{unit}이(가)", "{unit}", "토치", "토치가"},
        {"{unit}이(가)", "{unit}", "Torch", "Torch이(가)"},
        {"{a}을(를)", "{a}", "<b>3</b>", "<b>3</b>을(를)"},
        {"{a}", "a", "1", "{a}"},
    };
    for (const auto& c : cases)
    {
        // Fill edits the text in place, so each case needs a string of its own rather than the
        // view.
        std::string text(c.Text);
        TextTokens::Fill(text, c.Token, c.Value);
        EXPECT_EQ(text, c.Written) << c.Text;
    }
}

// Get resolves particles itself when the text is Korean, each pair by the value right before it.
// With 30 and 2 the pairs become 을 and 가; with 2 and 1 they become 를 and 이.
TEST_F(LocalizationServiceTest, KoreanTextsWriteTheParticleThatTheirNumberTakes)
{
    _settings.Language().SetValue(Language::Ko);
    LocalizationService service(
        Catalog({Row("k.clear", "스테이지 {0}을(를) 클리어하면 {1}이(가) 열립니다", "Clear {0}")}), _settings);
    const Engine::FormatArg thirty[] = {30, 2};
    const Engine::FormatArg two[] = {2, 1};

    EXPECT_EQ(service.Get("k.clear", thirty), "스테이지 30을 클리어하면 2가 열립니다");
    EXPECT_EQ(service.Get("k.clear", two), "스테이지 2를 클리어하면 1이 열립니다");
    // A missing argument leaves the text as it stands, pair and all.
    const Engine::FormatArg one[] = {30};
    EXPECT_EQ(service.Get("k.clear", one), "스테이지 {0}을(를) 클리어하면 {1}이(가) 열립니다");
}

TEST_F(LocalizationServiceTest, ChangingTheLanguageNotifiesAtOnceAndStoresTheChoice)
{
    LocalizationService service(Catalog({Row(LocalizationKeys::CommonConfirm, "확인", "OK", "はい")}), _settings);
    std::vector<std::string> seen;
    Engine::LifetimeToken owner;
    // The callback reads a text back through the service, which proves that the new language is
    // already in force when observers run. A notice sent too early would record "OK".
    service.CurrentLanguage().Observe({owner, [&](const Language&, const Language&) {
                                           seen.push_back(service.Get(LocalizationKeys::CommonConfirm));
                                       }});

    // English is already current, so this changes nothing: no notice, no save, and the language
    // does not count as chosen by the player.
    service.SetLanguage(Language::En);
    EXPECT_EQ(_settings.Saves, 0);
    EXPECT_FALSE(_settings.LanguageInitialized().Value());

    service.SetLanguage(Language::Ja);
    EXPECT_EQ(seen, std::vector<std::string>{"はい"});
    EXPECT_EQ(_settings.Language().Value(), Language::Ja);
    EXPECT_TRUE(_settings.LanguageInitialized().Value());
    // The language and the flag that it was chosen are stored with a single save.
    EXPECT_EQ(_settings.Saves, 1);

    // The next start reads the stored language.
    LocalizationService restarted(Catalog({Row(LocalizationKeys::CommonConfirm, "확인", "OK", "はい")}), _settings);
    EXPECT_EQ(restarted.CurrentLanguage().Value(), Language::Ja);
    EXPECT_EQ(restarted.Get(LocalizationKeys::CommonConfirm), "はい");
}

// Labels break and choose their face by the UI's language: Japanese laid out as Korean keeps every run
// of kana and kanji on one line.
TEST_F(LocalizationServiceTest, LabelsAreLaidOutInTheCurrentLanguage)
{
    // The UI system must exist before the service, whose constructor is expected to set its
    // language: "ja" is checked before any call to SetLanguage.
    Engine::Ui::UiSystem ui;
    _settings.Language().SetValue(Language::Ja);
    LocalizationService service(Catalog({}), _settings);
    EXPECT_EQ(ui.Language(), "ja");
    service.SetLanguage(Language::ZhTW);
    EXPECT_EQ(ui.Language(), "zh-TW");
    service.SetLanguage(Language::De);
    EXPECT_EQ(ui.Language(), "de");
}

// An amount formatted anywhere with digit grouping reads as the language writes it, from the start and
// after a change of language; the invariant culture's separators come back after.
TEST_F(LocalizationServiceTest, AmountsAreGroupedAsTheLanguageWritesThem)
{
    _settings.Language().SetValue(Language::De);
    {
        // The inner block ends the service's life before the last check. FormatValue and Format
        // are handed neither a service nor a culture, so the grouping is shared state, and a
        // service that did not put it back would alter the numbers of later tests.
        LocalizationService service(Catalog({}), _settings);
        EXPECT_EQ(Engine::FormatValue(175000, "N0"), "175.000");
        service.SetLanguage(Language::Ja);
        EXPECT_EQ(Engine::Format("{0:N0}", 175000), "175,000");
        service.SetLanguage(Language::De);
        EXPECT_EQ(Engine::Format("{0:N0}", 175000), "175.000");
    }
    EXPECT_EQ(Engine::FormatValue(175000, "N0"), "175,000");
}

TEST(LocalizationRestartTest, AChosenLanguageSurvivesARestart)
{
    // Stands for the device's storage. It is the one object with state that outlives the first
    // block, so the language can reach the second set of objects only through it.
    Engine::MemoryPreferences preferences;
    const auto catalog = Catalog({Row(LocalizationKeys::CommonConfirm, "확인", "OK", "はい")});
    {
        Tavrik::Services::DataService data(preferences);
        GameSettingsModel settings(data);
        LocalizationService localization(catalog, settings);
        EXPECT_EQ(localization.Get(LocalizationKeys::CommonConfirm), "OK");
        localization.SetLanguage(Language::Ja);
    }
    // Built in the order of dependence, as at a start: the data service on the preferences, the
    // settings on the data, the service on the settings.
    Tavrik::Services::DataService data(preferences);
    GameSettingsModel settings(data);
    LocalizationService localization(catalog, settings);
    EXPECT_EQ(localization.CurrentLanguage().Value(), Language::Ja);
    EXPECT_EQ(localization.Get(LocalizationKeys::CommonConfirm), "はい");
    EXPECT_TRUE(settings.LanguageInitialized().Value());
}

TEST_F(LocalizationServiceTest, AStoreWithoutTheCatalogueGivesAnEmptyOne)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    // A store that holds no catalogue still yields a usable one without rows, so lookups give
    // markers instead of failing.
    LocalizationService service(LocalizationCatalogOf(configs), _settings);
    EXPECT_EQ(service.Get(LocalizationKeys::CommonConfirm), "[MISSING:common.confirm]");

    configs.AddSingletonConfig(
        std::make_shared<LocalizationCatalog>(std::vector{Row(LocalizationKeys::CommonConfirm, "확인", "OK")}));
    // The catalogue is asked for again here, so this service sees the row that was added after the
    // first one was built.
    EXPECT_EQ(LocalizationService(LocalizationCatalogOf(configs), _settings).Get(LocalizationKeys::CommonConfirm),
              "OK");
}

TEST_F(LocalizationServiceTest, AGermanDeviceIsOfferedGermanOnceWhateverTheAnswer)
{
    Engine::MemoryPreferences preferences;
    _settings.Language().SetValue(Language::Ko);
    {
        Tavrik::Services::DataService data(preferences);
        LocalizationService localization(Catalog({}), _settings);
        // The device's language comes as a locale tag with region and encoding, and is matched to
        // German by its language part.
        LanguageSuggestionService suggestions(data, localization, "de_DE.UTF-8");
        EXPECT_EQ(suggestions.TryGetSuggestion(), Language::De);
        suggestions.Decline(Language::De);
        EXPECT_EQ(suggestions.TryGetSuggestion(), std::nullopt);
        EXPECT_EQ(localization.CurrentLanguage().Value(), Language::Ko);
    }
    // A new data service over the same preferences plays the restart. The current language is
    // still Korean, so the missing offer can only come from the remembered answer, not from German
    // being in use.
    Tavrik::Services::DataService restarted(preferences);
    LocalizationService localization(Catalog({}), _settings);
    LanguageSuggestionService suggestions(restarted, localization, "de_DE.UTF-8");
    EXPECT_EQ(suggestions.TryGetSuggestion(), std::nullopt);

    // Accepting remembers too, and switches the language.
    Engine::MemoryPreferences fresh;
    Tavrik::Services::DataService other(fresh);
    LanguageSuggestionService accepting(other, localization, "de");
    accepting.Accept(Language::De);
    EXPECT_EQ(localization.CurrentLanguage().Value(), Language::De);
    // Answers are saved as the numeric values of Language, and German is stored as 4. Renumbering
    // the enum would make saved answers point at other languages.
    EXPECT_EQ(other.GetData<LanguagePreferenceData>()->SuggestedLanguages, std::vector<std::int32_t>{4});

    // A device in a language of the first release is offered nothing.
    EXPECT_EQ(LanguageSuggestionService(other, localization, "ja").TryGetSuggestion(), std::nullopt);
}

// These names appear where a marker would be worse than a plain fallback, so each resolver ends in
// a raw name or an empty text.
TEST_F(LocalizationServiceTest, SkinAndSubSkillNamesFallBackWithoutAMarker)
{
    using Data::Skins::SkinSlotType;
    LocalizationService service(
        Catalog({Row("skin.weapon.flame.name", "", "Flame"), Row(LocalizationKeys::UiSkinTabBunkerSkin, "", "Bunker"),
                 Row("unit_sub_skill.7.name", "", "Chain")}),
        _settings);
    EXPECT_EQ(SkinLocalization::NameKey(SkinSlotType::Body, "frost"), "skin.body.frost.name");
    EXPECT_EQ(SkinLocalization::ResolveName(service, SkinSlotType::Weapon, "flame"), "Flame");
    // No row exists for the body slot, so the group key itself serves as the name.
    EXPECT_EQ(SkinLocalization::ResolveName(service, SkinSlotType::Body, "flame"), "flame");
    EXPECT_EQ(SkinLocalization::ResolveSlotLabel(service, static_cast<SkinSlotType>(5)), "Bunker");
    // A slot label has no raw name to fall back on, so without a text it is empty.
    EXPECT_EQ(SkinLocalization::ResolveSlotLabel(service, SkinSlotType::Weapon), "");

    SkinConfig flame;
    flame.Slot = SkinSlotType::Weapon;
    flame.GroupKey = "flame";
    flame.DescriptionKey = "skin.weapon.flame.desc";
    const Contracts::SkinDefinition weapon(flame);
    EXPECT_EQ(SkinLocalization::ResolveName(service, &weapon), "Flame");
    EXPECT_EQ(SkinLocalization::ResolveName(service, nullptr), "");
    // A description key without a text, an empty key and no skin all give nothing, never the marker.
    EXPECT_EQ(SkinLocalization::ResolveDescription(service, &weapon), "");
    // Any key will do as a description key; this one is borrowed because the catalogue has a text
    // for it.
    flame.DescriptionKey = LocalizationKeys::UiSkinTabBunkerSkin;
    const Contracts::SkinDefinition described(flame);
    EXPECT_EQ(SkinLocalization::ResolveDescription(service, &described), "Bunker");
    flame.DescriptionKey.clear();
    const Contracts::SkinDefinition undescribed(flame);
    EXPECT_EQ(SkinLocalization::ResolveDescription(service, &undescribed), "");
    EXPECT_EQ(SkinLocalization::ResolveDescription(service, nullptr), "");

    Tavrik::DataExtensions::ConfigsProvider configs;
    // The store has no sub-skill table yet, and that too must give an empty name rather than an
    // error.
    EXPECT_EQ(UnitSubSkillLocalization::ResolveName(service, configs, 8), "");
    UnitSubSkillConfig row;
    row.Id = 8;
    row.SubSkillName = "Frost Nova";
    configs.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& r) { return r.Id; }, std::vector{row});
    // The order is text, then the row's own name, then nothing: 7 has a text and no row, 8 has a
    // row and no text, 9 has neither.
    EXPECT_EQ(UnitSubSkillLocalization::ResolveName(service, configs, 7), "Chain");
    EXPECT_EQ(UnitSubSkillLocalization::ResolveName(service, configs, 8), "Frost Nova");
    EXPECT_EQ(UnitSubSkillLocalization::ResolveName(service, configs, 9), "");
    EXPECT_EQ(UnitSubSkillLocalization::DetailKey(8), "unit_sub_skill.8.detail");
}

TEST(LocalizationKeysTest, HordeTierNamesCarryTheTierNumberOrNone)
{
    // Numbering starts with Bronze at 0, so the absence of a tier needs a key of its own.
    EXPECT_EQ(LocalizationKeys::HordeTierNameKey(HordeTier::None), LocalizationKeys::HordeTierNameNone);
    EXPECT_EQ(LocalizationKeys::HordeTierNameKey(HordeTier::Bronze), "horde.tier.0");
    EXPECT_EQ(LocalizationKeys::HordeTierNameKey(HordeTier::Gold), "horde.tier.2");
    EXPECT_EQ(LocalizationKeys::HordeTierNameKey(HordeTier::Challenger), "horde.tier.7");
}

TEST(LanguageCodeTest, MapsServerCountryAndDeviceCodes)
{
    struct Case
    {
        std::string_view Code;
        Language Expected;
    };
    // Server codes may be languages, countries or spelled-out names, with stray spaces around
    // them: "CH" counts as German. Empty and unknown codes give English. So does "zh-CN", although
    // "ChineseSimplified" gives Traditional Chinese.
    for (auto [code, expected] : {Case{" KR ", Language::Ko}, Case{"zh-CN", Language::En}, Case{"CH", Language::De},
                                  Case{"jp", Language::Ja}, Case{"ChineseSimplified", Language::ZhTW},
                                  Case{"zh-Hant", Language::ZhTW}, Case{"", Language::En}, Case{"fr", Language::En}})
        EXPECT_EQ(LanguageCode::FromServerCode(code), expected) << code;

    // Device tags may use "-" or "_" and carry a region or an encoding. Unlike the server's
    // "zh-CN", Chinese of either script leads to Traditional Chinese here.
    for (auto [tag, expected] :
         {Case{"ko_KR.UTF-8", Language::Ko}, Case{"ja-JP", Language::Ja}, Case{"de", Language::De},
          Case{"zh-Hans", Language::ZhTW}, Case{"zh_TW", Language::ZhTW}, Case{"en_GB", Language::En},
          Case{"fr_FR", Language::En}, Case{"", Language::En}})
        EXPECT_EQ(LanguageCode::FromSystemLanguage(tag), expected) << tag;

    // For Chinese the script or the region decides: Hans or CN is simplified, Hant or HK is
    // traditional, and a bare "zh" stays plain Chinese. This list also names languages that the
    // game does not offer.
    for (const auto& [tag, name] : {std::pair{"de_DE.UTF-8", "German"},
                                    {"ko-KR", "Korean"},
                                    {"en", "English"},
                                    {"pt_BR", "Portuguese"},
                                    {"nb_NO", "Norwegian"},
                                    {"hr", "SerboCroatian"},
                                    {"zh-Hans", "ChineseSimplified"},
                                    {"zh_CN.UTF-8", "ChineseSimplified"},
                                    {"zh-Hant-TW", "ChineseTraditional"},
                                    {"zh_HK", "ChineseTraditional"},
                                    {"zh", "Chinese"},
                                    {"tlh", "Unknown"},
                                    {"", "Unknown"}})
        EXPECT_EQ(LanguageCode::SystemLanguageName(tag), name) << tag;

    EXPECT_EQ(LanguageCode::ToServerCode(Language::ZhTW), "zh-TW");
    // The value 9 is no language of the enum, as a damaged or newer setting might hold; codes and
    // names then fall back to English.
    EXPECT_EQ(LanguageCode::ToServerCode(static_cast<Language>(9)), "en");
    EXPECT_EQ(LanguageDisplayNames::NativeKeyOf(Language::ZhTW), LocalizationKeys::SettingsLanguageZhTW);
    EXPECT_EQ(LanguageDisplayNames::TranslatedKeyOf(static_cast<Language>(9)), LocalizationKeys::LanguageNameEn);
}

TEST(LocalizationFontConfigTest, EachLanguageHasTheFaceItsReadersExpect)
{
    const LocalizationFontConfig fonts;
    EXPECT_EQ(fonts.GetFontReference(Language::Ja), Engine::FontFace::Japanese);
    EXPECT_EQ(fonts.GetFontReference(Language::ZhTW), Engine::FontFace::TraditionalChinese);
    EXPECT_EQ(fonts.GetFontReference(Language::De), Engine::FontFace::Korean);
    // Fonts have no such default: an unknown language gives nullopt, and the caller must choose.
    EXPECT_EQ(fonts.GetFontReference(static_cast<Language>(9)), std::nullopt);
    // When a language is listed twice, the first face is kept.
    EXPECT_EQ(
        LocalizationFontConfig({{Language::De, Engine::FontFace::Japanese}, {Language::De, Engine::FontFace::Korean}})
            .GetFontReference(Language::De),
        Engine::FontFace::Japanese);
}

TEST(LanguageSlotResolverTest, OffersKoreanEnglishAndTheCurrentLanguageInPriorityOrder)
{
    using enum Language;
    struct Case
    {
        Language Current, Device, Server;
        std::vector<Language> Expected;
    };
    // Starts with a leftover entry and is reused by every case, so Resolve has to replace the
    // contents and not append to them.
    std::vector<Language> buffer{De};
    // There are four slots without repeats, Korean and English first. With German current, a
    // Traditional Chinese device and a Japanese server, the device takes the third slot and the
    // current language the last, so Japanese drops out. With an English device and a Korean
    // server, both already in, Japanese fills the third slot and German still gets the fourth.
    for (const auto& c : {Case{Ja, Ja, Ja, {Ko, En, Ja, ZhTW}}, Case{De, En, Ko, {Ko, En, Ja, De}},
                          Case{Ko, Ko, Ko, {Ko, En, Ja, ZhTW}}, Case{De, ZhTW, Ja, {Ko, En, ZhTW, De}}})
    {
        LanguageSlotResolver::Resolve(c.Current, c.Device, c.Server, buffer);
        EXPECT_EQ(buffer, c.Expected);
    }
}

} // namespace
