#pragma once
// The registration screen.

#include "engine/Behaviour.h"

class SignupPanel : public engine::Behaviour {};
