#pragma once
// The wallet: balance and deposit.

#include "engine/Behaviour.h"

class WalletPanel : public engine::Behaviour {};
