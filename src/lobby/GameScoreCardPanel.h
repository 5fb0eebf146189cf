#pragma once
// The score card shown at the end of a game.

#include "engine/Behaviour.h"

class GameScoreCardPanel : public engine::Behaviour {};
