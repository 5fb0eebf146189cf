#pragma once
// The event types of the shell: one without arguments, one with a single flag.

#include "engine/Event.h"

using EmptyDelegateEvent = engine::Event<>;
using BrioDelegateEvent = engine::Event<bool>;
