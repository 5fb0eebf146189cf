#include "engine/Engine.h"

// The engine's I/O in the browser. The page's event loop delivers socket messages and timers
// between frames, each as its own call into the module, so a frame has nothing to poll. The
// frame loop (Run, RunFrames) is the browser program's: its animation frame calls Tick.

namespace engine {

struct Engine::Io {};

std::unique_ptr<Engine::Io, Engine::IoDeleter> Engine::MakeIo() {
    return std::unique_ptr<Io, IoDeleter>(new Io);
}

void Engine::IoDeleter::operator()(Io* io) const {
    delete io;
}

void Engine::PollIo() {}

} // namespace engine
