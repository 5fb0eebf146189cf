#pragma once
// The password recovery screen.

#include "engine/Behaviour.h"

class ForgotPasswordPanel : public engine::Behaviour {};
