#pragma once
// The notification inbox.

#include "engine/Behaviour.h"

class NotificationPanel : public engine::Behaviour {};
