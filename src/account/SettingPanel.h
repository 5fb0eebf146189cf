#pragma once
// The settings screen.

#include "engine/Behaviour.h"

class SettingPanel : public engine::Behaviour {};
