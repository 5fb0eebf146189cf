/*
 * Looks texts up in built-in tables, one per language, through a shared instance that starts in
 * the language LANG asks for. SetLanguage() accepts only names that have a table and raises
 * OnLocalize, so that listeners can fetch their texts again.
 */
#include "platform/Localization.h"

#include "engine/Log.h"

#include <cstdlib>
#include <string_view>

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

const std::map<std::string, Table, std::less<>>& Tables() {
    // A new key belongs in every table: Translate() searches the current language only and does
    // not fall back to another.
    static const std::map<std::string, Table, std::less<>> tables = {
        {Localization::ENGLISH,
         {{"English", "English"},
          {"Norwegian", "Norwegian"},
          {Localization::SELF_BLOCK_DAYS, "Self-block: {VALUE} days"},
          {"Language", "Language"},
          {"Notifications", "Notifications"},
          {"Sound", "Sound"},
          {"MonthlyLimit", "Monthly usage limit"}}},
        {Localization::NORWEGIAN,
         {{"English", "Engelsk"},
          {"Norwegian", "Norsk"},
          {Localization::SELF_BLOCK_DAYS, "Selvblokkering: {VALUE} dager"},
          {"Language", "Språk"},
          {"Notifications", "Varsler"},
          {"Sound", "Lyd"},
          {"MonthlyLimit", "Månedlig bruksgrense"}}},
    };
    return tables;
}

} // namespace

Localization& Localization::Get() {
    static Localization instance;
    return instance;
}

Localization::Localization() : current_(LanguageFor(std::getenv("LANG"))) {}

std::string Localization::LanguageFor(const char* lang) {
    // An unset LANG arrives as null, from which a string_view must not be built.
    const std::string_view value = lang != nullptr ? lang : "";
    for (const std::string_view prefix : {"nb", "nn", "no"}) {
        if (value.starts_with(prefix)) {
            return NORWEGIAN;
        }
    }
    return ENGLISH;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : Tables()) {
        names.push_back(name);
    }
    return names;
}

bool Localization::HasLanguage(const std::string& name) const {
    return Tables().contains(name);
}

bool Localization::SetLanguage(const std::string& name) {
    if (!HasLanguage(name)) {
        engine::Log::Warning("Localization: no language \"" + name + "\"");
        return false;
    }
    // Choosing the current language again succeeds without an event. The name is stored before the
    // event because listeners translate from inside it.
    if (name != current_) {
        current_ = name;
        OnLocalize.Invoke();
    }
    return true;
}

std::string Localization::Translate(const std::string& key) const {
    // The lookup needs no end check: current_ comes from LanguageFor() or has passed
    // HasLanguage().
    const Table& table = Tables().find(current_)->second;
    if (const auto found = table.find(key); found != table.end()) {
        return found->second;
    }
    engine::Log::Warning("Localization: no text for \"" + key + "\" in " + current_);
    return key;
}

std::string Localization::Translate(const std::string& key,
                                    const std::map<std::string, std::string>& parameters) const {
    std::string text = Translate(key);
    for (const auto& [name, value] : parameters) {
        const std::string tag = "{" + name + "}";
        // The search goes on behind the inserted value; a value containing its own tag would
        // otherwise be replaced forever. Parameters are filled in name order, so a value may bring
        // in the tag of a later name.
        for (std::size_t at = text.find(tag); at != std::string::npos;
             at = text.find(tag, at + value.size())) {
            text.replace(at, tag.size(), value);
        }
    }
    return text;
}
