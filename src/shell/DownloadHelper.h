#pragma once
// Picture downloads as routines: start DownloadImage on the behaviour that wants the picture,
// so the request ends (and its callback never runs) when that behaviour goes away.

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

struct DownloadHelper {
    using Callback = std::function<void(std::shared_ptr<engine::Texture>)>;

    // GET `url` as a texture. A network error or an error status writes the error to the
    // error log and does not call `callback`.
    static engine::Routine DownloadImage(std::string url, Callback callback);
};
