/*
 * Turns the language tags and codes of the device and the server into the game's languages and
 * back, and chooses what the language screen offers. Codes that come in are trimmed and
 * lower-cased first and then matched exactly against literals, so a new entry in a list or table
 * must be written in lower case. Input that matches nothing ends in a default, English or
 * "Unknown", rather than in an error. No function here keeps state between calls.
 */
#include "game/platform/localization/LanguageCode.h"

#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

namespace Quellmark {

namespace {

// Lowers the ASCII letters A to Z alone, so the bytes of other UTF-8 characters pass unchanged;
// blanks inside the code stay.
std::string TrimmedLower(std::string_view code)
{
    // The parameter is unsigned because std::isspace is undefined for the negative values that a
    // plain char can hold.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!code.empty() && isSpace(static_cast<unsigned char>(code.front())))
        code.remove_prefix(1);
    while (!code.empty() && isSpace(static_cast<unsigned char>(code.back())))
        code.remove_suffix(1);
    std::string lower(code);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

bool IsAnyOf(std::string_view code, std::initializer_list<std::string_view> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The position in Priority, 0 for Korean; for a language not listed std::find gives the end, so
// the rank is the array's length, 5.
std::size_t PriorityRank(Language language)
{
    const auto* found =
        std::find(std::begin(LanguageSlotResolver::Priority), std::end(LanguageSlotResolver::Priority), language);
    return static_cast<std::size_t>(found - std::begin(LanguageSlotResolver::Priority));
}

// Several codes may share one name, as "he" and "iw" do. Chinese has no row, since its name
// depends on the subtags as well.
struct SystemLanguage
{
    std::string_view Code;
    std::string_view Name;
};

// Two-letter codes, with the older and the regional ones that name the same language.
constexpr SystemLanguage SystemLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// A Chinese tag's script or region tells its writing: "zh-Hans", "zh_CN" simplified, "zh-Hant",
// "zh_TW" traditional; a bare "zh" tells neither.
std::string_view ChineseNameOf(std::string_view subtags)
{
    // The subtags come with their leading separator: "-hans" yields an empty subtag, which matches
    // nothing, and then "hans". The first subtag that decides wins, so "-hant-cn" is traditional.
    std::size_t at = 0;
    while (at < subtags.size())
    {
        // After the last separator find_first_of gives npos; the size takes its place, and the
        // step to `end + 1` then ends the loop.
        std::size_t end = std::min(subtags.find_first_of("-_", at), subtags.size());
        std::string_view subtag = subtags.substr(at, end - at);
        if (IsAnyOf(subtag, {"hans", "cn", "sg", "my"}))
            return "ChineseSimplified";
        if (IsAnyOf(subtag, {"hant", "tw", "hk", "mo"}))
            return "ChineseTraditional";
        at = end + 1;
    }
    return "Chinese";
}

} // namespace

std::string LanguageCode::ToServerCode(Language language)
{
    switch (language)
    {
    case Language::Ko: return "ko";
    case Language::En: return "en";
    case Language::Ja: return "ja";
    case Language::ZhTW: return "zh-TW";
    case Language::De: return "de";
    }
    return "en";
}

Language LanguageCode::FromServerCode(std::string_view code)
{
    // The code is compared whole, with no region split off. The long names in the lists are those
    // that SystemLanguageName gives, in lower case.
    const std::string lower = TrimmedLower(code);
    if (IsAnyOf(lower, {"ko", "kr", "kp", "korean"}))
        return Language::Ko;
    if (IsAnyOf(lower, {"ja", "jp", "japanese"}))
        return Language::Ja;
    if (IsAnyOf(lower,
                {"zh", "zh-tw", "zh-hant", "tw", "hk", "mo", "chinese", "chinesetraditional", "chinesesimplified"}))
        return Language::ZhTW;
    if (IsAnyOf(lower, {"de", "de-de", "at", "ch", "german"}))
        return Language::De;
    return Language::En;
}

Language LanguageCode::FromSystemLanguage(std::string_view deviceLanguage)
{
    const std::string lower = TrimmedLower(deviceLanguage);
    // Cuts at the first separator of any kind: "ko_KR.UTF-8" becomes "ko". The view points into
    // `lower`, which has to outlive it.
    const std::string_view primary = std::string_view(lower).substr(0, lower.find_first_of("-_.@"));
    if (primary == "ko")
        return Language::Ko;
    if (primary == "ja")
        return Language::Ja;
    if (primary == "de")
        return Language::De;
    if (primary == "zh")
        return Language::ZhTW;
    return Language::En;
}

std::string LanguageCode::SystemLanguageName(std::string_view deviceLanguage)
{
    const std::string lower = TrimmedLower(deviceLanguage);
    // The encoding goes first, as it would otherwise cling to the region: "zh_TW.UTF-8" becomes
    // "zh_tw", its primary part "zh", and "_tw" is left to tell the writing.
    const std::string_view tag = std::string_view(lower).substr(0, lower.find_first_of(".@"));
    const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
    if (primary == "zh")
        return std::string(ChineseNameOf(tag.substr(primary.size())));
    for (const SystemLanguage& language : SystemLanguages)
        if (language.Code == primary)
            return std::string(language.Name);
    return "Unknown";
}

Engine::NumberCulture LanguageCode::NumberCultureOf(Language language)
{
    if (language == Language::De)
        return {.DecimalSeparator = ',', .GroupSeparator = '.'};
    return Engine::InvariantCulture;
}

std::string LanguageCode::DeviceLanguageTag()
{
    // The POSIX order of precedence. A variable that is unset, empty, "C" or "POSIX" names no
    // language, so the next one is asked.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX")
            return value;
    }
    return {};
}

std::string_view LanguageDisplayNames::NativeKeyOf(Language language)
{
    switch (language)
    {
    case Language::Ko: return LocalizationKeys::SettingsLanguageKo;
    case Language::Ja: return LocalizationKeys::SettingsLanguageJa;
    case Language::ZhTW: return LocalizationKeys::SettingsLanguageZhTW;
    case Language::De: return LocalizationKeys::SettingsLanguageDe;
    // English shares the return after the switch with values outside the enumeration.
    case Language::En: break;
    }
    return LocalizationKeys::SettingsLanguageEn;
}

std::string_view LanguageDisplayNames::TranslatedKeyOf(Language language)
{
    switch (language)
    {
    case Language::Ko: return LocalizationKeys::LanguageNameKo;
    case Language::Ja: return LocalizationKeys::LanguageNameJa;
    case Language::ZhTW: return LocalizationKeys::LanguageNameZhTW;
    case Language::De: return LocalizationKeys::LanguageNameDe;
    case Language::En: break;
    }
    return LocalizationKeys::LanguageNameEn;
}

void LanguageSlotResolver::Resolve(Language current, Language device, Language server, std::vector<Language>& buffer)
{
    // The caller's buffer is reused, and whatever it held is dropped.
    buffer.clear();
    auto add = [&buffer](Language language) {
        if (buffer.size() < SlotCount && std::find(buffer.begin(), buffer.end(), language) == buffer.end())
            buffer.push_back(language);
    };
    // Order decides who gets a slot: Korean and English take two, and the next three compete for
    // the others. With German current, a Japanese device and a Traditional Chinese server, the
    // server's language finds the buffer full; the sort then gives Ko, En, Ja, De.
    add(Language::Ko);
    add(Language::En);
    add(current);
    add(device);
    add(server);
    // Fills slots left open by duplicates; Priority holds five different languages, so all four
    // slots are always filled.
    for (Language language : Priority)
        add(language);
    // Stable insertion sort by priority; a value outside it ranks after all.
    for (std::size_t i = 1; i < buffer.size(); ++i)
    {
        const Language moving = buffer[i];
        std::size_t j = i;
        for (; j > 0 && PriorityRank(buffer[j - 1]) > PriorityRank(moving); --j)
            buffer[j] = buffer[j - 1];
        buffer[j] = moving;
    }
}

} // namespace Quellmark
