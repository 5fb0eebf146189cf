#pragma once
// The end-of-game winnings list.

#include "engine/Behaviour.h"

class BingoGameWinningList : public engine::Behaviour {};
