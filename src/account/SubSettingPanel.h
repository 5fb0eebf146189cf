#pragma once
// The pages opened from the settings screen.

#include "engine/Behaviour.h"

class SubSettingPanel : public engine::Behaviour {};
