#pragma once
// The localisation package: our own English and Norwegian tables of the texts the screens
// look up by key, the current language (the first from LANG, "nb"/"nn"/"no" choosing
// Norwegian) and the switch between them. A missing key shows the key itself and is logged.

#include "engine/Event.h"

#include <map>
#include <string>
#include <vector>

class Localization {
public:
    static constexpr const char* ENGLISH = "English (United States)";
    static constexpr const char* NORWEGIAN = "Norwegian";
    // The self-block counter's text; its parameter is "VALUE".
    static constexpr const char* SELF_BLOCK_DAYS = "SelfBlockDays";

    static Localization& Get();

    const std::string& CurrentLanguage() const { return current_; }
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& name) const;
    // False (and nothing changes) for a language the package does not have.
    bool SetLanguage(const std::string& name);
    std::string Translate(const std::string& key) const;
    // The translation with every "{NAME}" replaced by its parameter.
    std::string Translate(const std::string& key,
                          const std::map<std::string, std::string>& parameters) const;

    // The language a LANG value asks for.
    static std::string LanguageFor(const char* lang);

    // Raised after the language changed.
    engine::Event<> OnLocalize;

private:
    Localization();
    std::string current_;
};
