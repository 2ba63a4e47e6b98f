// The catalogue as the program reads it: a language by its code or by the
// environment's locale, a text by its name in each language, counts and
// placeholders.

#include "texts/Catalogue.h"
#include "texts/Language.h"
#include "texts/LessonSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace zq {
namespace {

TEST(Language, IsFoundByItsCodeOrALocalesName) {
    const std::map<std::string, std::optional<Language>> cases = {
        {"ca", Language::ca},         {"es", Language::es},
        {"en", Language::en},         {"es_ES.UTF-8", Language::es},
        {"en_GB", Language::en},      {"ca@valencia", Language::ca},
        {"ca_ES.utf8", Language::ca}, {"en-US", Language::en},
        {"fr", std::nullopt},         {"", std::nullopt},
        {"C", std::nullopt},          {"cat", std::nullopt},
        {"EN", std::nullopt},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(languageFromCode(code), language) << code;
    }
    for (const Language language : allLanguages) {
        EXPECT_EQ(languageFromCode(languageCode(language)), language);
    }
}

// Sets the four variables for one case and puts back what they were.
class Environment {
  public:
    Environment(const char* language, const char* all, const char* messages, const char* lang) {
        for (const auto& [name, value] : {std::pair{"LANGUAGE", language},
                                          {"LC_ALL", all},
                                          {"LC_MESSAGES", messages},
                                          {"LANG", lang}}) {
            const char* before = std::getenv(name);
            saved_[name] = before ? std::optional<std::string>(before) : std::nullopt;
            set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            set(name.c_str(), value ? value->c_str() : nullptr);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Language, FollowsTheEnvironmentInGettextsOrder) {
    struct Case {
        const char* what;
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, nullptr, Language::ca},
        {"LANG alone", nullptr, nullptr, nullptr, "es_ES.UTF-8", Language::es},
        {"LC_MESSAGES before LANG", nullptr, nullptr, "en_GB.UTF-8", "es_ES.UTF-8", Language::en},
        {"LC_ALL before both", nullptr, "es_ES.UTF-8", "en_GB.UTF-8", "ca_ES.UTF-8", Language::es},
        {"LANGUAGE first", "en", "es_ES.UTF-8", nullptr, nullptr, Language::en},
        {"LANGUAGE's first we have", "fr:de:es:en", nullptr, nullptr, "ca_ES.UTF-8", Language::es},
        {"LANGUAGE with none we have", "fr:de", nullptr, nullptr, "en_US.UTF-8", Language::en},
        {"LANGUAGE under the C locale", "es", "C", nullptr, nullptr, Language::ca},
        {"the C locale", nullptr, nullptr, nullptr, "C.UTF-8", Language::ca},
        {"POSIX", nullptr, "POSIX", nullptr, "es_ES.UTF-8", Language::ca},
        {"a language we lack", nullptr, nullptr, nullptr, "fr_FR.UTF-8", Language::ca},
    };
    for (const Case& c : cases) {
        const Environment environment(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(languageFromEnvironment(), c.expected) << c.what;
    }
}

TEST(Catalogue, GivesEachTextInTheLanguageAsked) {
    EXPECT_EQ(Catalogue::of(Language::ca).words(TextId::program_language_es), "castellà");
    EXPECT_EQ(Catalogue::of(Language::es).words(TextId::program_language_es), "castellano");
    EXPECT_EQ(Catalogue::of(Language::en).words(TextId::program_language_es), "Spanish");
    EXPECT_EQ(Catalogue::of(Language::en).words(TextId::program_decimalSeparator), ".");
    for (const Language language : allLanguages) {
        const Catalogue& texts = Catalogue::of(language);
        EXPECT_EQ(texts.language(), language);
        // A text with no spoken form of its own is said as it is shown.
        EXPECT_EQ(texts.spoken(TextId::program_language_ca),
                  texts.words(TextId::program_language_ca));
    }
    EXPECT_EQ(&LessonSettings{Language::es}.texts(), &Catalogue::of(Language::es));
    EXPECT_EQ(LessonSettings{}.language, Language::ca);
}

TEST(Catalogue, FillsInEveryPlaceholderAndLeavesUnknownOnes) {
    EXPECT_EQ(fillIn("{n} de {total}", {{"n", "3"}, {"total", "12"}}), "3 de 12");
    EXPECT_EQ(fillIn("{n} i {n}", {{"n", "7"}}), "7 i 7");
    EXPECT_EQ(fillIn("{other} {n}", {{"n", "1"}}), "{other} 1");
    EXPECT_EQ(fillIn("no placeholder", {{"n", "1"}}), "no placeholder");
    EXPECT_EQ(fillIn("open { brace", {{"n", "1"}}), "open { brace");
    EXPECT_EQ(fillIn("", {}), "");
}

} // namespace
} // namespace zq
