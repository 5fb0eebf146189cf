#pragma once
// A headless front end that draws a designed scene with the generated pictures, for the
// screenshots tests leave in test-output/ and for tests that look at drawn pixels.

#include "render/SdlFrontEnd.h"
#include "scene/Pictures.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

// Null with `error` set when the front end cannot start.
inline std::unique_ptr<render::SdlFrontEnd> HeadlessFrontEnd(std::string& error) {
    render::FrontEndOptions options;
    options.headless = true;
    auto front = render::SdlFrontEnd::Create(options, error);
    if (front) {
        front->Renderer().SetSpriteResolver(
            [](std::string_view name) { return Pictures::Get().Find(name); });
    }
    return front;
}

// Draws `canvas` once into the PNG `file` (its folder made if missing); the error, or empty.
inline std::string SaveScreenshot(engine::Node* canvas, const std::filesystem::path& file) {
    std::string error;
    auto front = HeadlessFrontEnd(error);
    if (!front) {
        return error;
    }
    front->SetCanvas(canvas);
    std::filesystem::create_directories(file.parent_path());
    return front->Screenshot(file, error) ? std::string() : error;
}

} // namespace testsupport
