// Frame cost of the live bingo screen with 30 tickets and the chat open, on the designed
// scene: the engine's update, the layout pass with the walk, and the software frame of the
// headless front end drawn whole, with one changed number and with nothing changed. The
// counter `drawn_share` is the part of the canvas a frame redraws; `rss_mb` the resident
// memory of this process once the screen is built and drawn.

#include "LiveScreenFixture.h"

#include "engine/Label.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "social/ChatPanel.h"
#include "support/HeadlessFrontEnd.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>

namespace {

using benchfixture::Json;
using benchfixture::RoomState;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

struct FrameScreen {
    benchfixture::LiveScreen live;
    std::unique_ptr<render::SdlFrontEnd> front;
    std::vector<engine::Label*> numbers;

    FrameScreen() {
        std::string error;
        front = testsupport::HeadlessFrontEnd(error);
        if (!front) {
            throw std::runtime_error(error);
        }
        live.Apply(Json::array({RoomState(30)}));
        ChatPanel* chat = live.play->chatPanel;
        chat->SetOpenChatPanelForcefully(true);
        for (int i = 0; i < 20; ++i) {
            ChatData row;
            row.playerId = "p" + std::to_string(i);
            row.name = "Player " + std::to_string(i);
            row.message = "Good luck everyone, round " + std::to_string(i);
            chat->AddNewChat(row);
        }
        live.Frame();
        front->SetCanvas(live.canvas);
        for (auto* ticket : live.play->ticketList) {
            for (auto* cell : ticket->ticketCellList) {
                numbers.push_back(cell->txtNumber);
            }
        }
        front->RenderCapture();
    }
};

void BM_LiveScreenUpdate(benchmark::State& state) {
    FrameScreen screen;
    for (auto _ : state) {
        screen.live.Frame();
    }
}
BENCHMARK(BM_LiveScreenUpdate)->Unit(benchmark::kMicrosecond);

void BM_LiveScreenLayout(benchmark::State& state) {
    FrameScreen screen;
    for (auto _ : state) {
        screen.front->Renderer().Prepare(screen.live.canvas);
    }
}
BENCHMARK(BM_LiveScreenLayout)->Unit(benchmark::kMicrosecond);

double Share(const std::vector<render::CanvasRect>& areas) {
    double drawn = 0;
    for (const auto& area : areas) {
        drawn += static_cast<double>(area.width) * area.height;
    }
    return drawn / (static_cast<double>(render::Painter::CANVAS_WIDTH) *
                    render::Painter::CANVAS_HEIGHT);
}

void BM_SoftwareFrameWhole(benchmark::State& state) {
    FrameScreen screen;
    double share = 0;
    for (auto _ : state) {
        screen.front->ForgetCapture();
        share = Share(screen.front->RenderCapture());
    }
    state.counters["drawn_share"] = share;
    state.counters["rss_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_SoftwareFrameWhole)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameOneNumber(benchmark::State& state) {
    FrameScreen screen;
    std::size_t frame = 0;
    double share = 0;
    for (auto _ : state) {
        engine::Label* number = screen.numbers[(frame * 7) % screen.numbers.size()];
        number->SetText(number->Text() == "75" ? "74" : "75");
        share = Share(screen.front->RenderCapture());
        ++frame;
    }
    state.counters["drawn_share"] = share;
}
BENCHMARK(BM_SoftwareFrameOneNumber)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameUnchanged(benchmark::State& state) {
    FrameScreen screen;
    double share = 1;
    for (auto _ : state) {
        share = Share(screen.front->RenderCapture());
    }
    state.counters["drawn_share"] = share;
}
BENCHMARK(BM_SoftwareFrameUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
