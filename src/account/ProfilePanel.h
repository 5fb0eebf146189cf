#pragma once
// The player's profile screen.

#include "engine/Behaviour.h"

class ProfilePanel : public engine::Behaviour {};
