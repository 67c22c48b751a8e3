#pragma once

#include "engine/core/Format.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The mapping between the game's languages, the server's language and country codes and the
// device's language.
namespace LanguageCode {

// "ko", "en", "ja", "zh-TW" or "de"; "en" for a value outside the enumeration.
std::string ToServerCode(Language language);
// Language codes and country codes alike, trimmed and without regard to case; English for anything
// else. Every Chinese code, simplified included, gives Traditional Chinese, the only Chinese the game has.
Language FromServerCode(std::string_view code);
// A device language tag such as "de", "ja-JP", "zh-Hans" or "ko_KR.UTF-8": Korean, Japanese, German
// and every Chinese keep their language; all others give English.
Language FromSystemLanguage(std::string_view deviceLanguage);
// The name that the server is told for a device language tag: "German" for "de_DE.UTF-8",
// "ChineseSimplified" for "zh-Hans", "Unknown" for a tag of none of the languages it knows.
std::string SystemLanguageName(std::string_view deviceLanguage);
// The language the device is set to, as its tag; empty when it names none.
std::string DeviceLanguageTag();
// The separators a language writes numbers with: German "1.234,5", the others "1,234.5".
Engine::NumberCulture NumberCultureOf(Language language);

} // namespace LanguageCode

// The keys of the languages' names: in their own language for the language screen, and in the
// current language for the suggestion message.
namespace LanguageDisplayNames {

std::string_view NativeKeyOf(Language language);
std::string_view TranslatedKeyOf(Language language);

} // namespace LanguageDisplayNames

// The languages offered in the four slots of the language screen: Korean and English always, then the
// current, device and server languages, the rest in priority order; sorted by priority.
namespace LanguageSlotResolver {

inline constexpr std::size_t SlotCount = 4;
inline constexpr Language Priority[] = {Language::Ko, Language::En, Language::Ja, Language::ZhTW, Language::De};

void Resolve(Language current, Language device, Language server, std::vector<Language>& buffer);

} // namespace LanguageSlotResolver

} // namespace Quellmark
