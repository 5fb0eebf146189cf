#pragma once
// The chip purchase screen.

#include "engine/Behaviour.h"

class InAppPurchasePanel : public engine::Behaviour {};
