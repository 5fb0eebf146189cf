#pragma once
// The bonus details of a game.

#include "engine/Behaviour.h"

class GameBonusDetailPanel : public engine::Behaviour {};
