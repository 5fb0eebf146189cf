#pragma once
// A label whose text is a localised template with parameters ("{VALUE}"): it is written
// again whenever a parameter or the language changes.

#include "engine/Behaviour.h"

#include <map>
#include <string>

namespace engine {
class Label;
}

class LocalizationParamsManager : public engine::Behaviour {
public:
    engine::Label* label = nullptr;
    std::string key;

    void SetParameterValue(const std::string& name, const std::string& value);
    const std::string& ParameterValue(const std::string& name) const;
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::string> parameters_;
};
