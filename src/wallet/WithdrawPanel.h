#pragma once
// The withdrawal screen.

#include "engine/Behaviour.h"

class WithdrawPanel : public engine::Behaviour {};
