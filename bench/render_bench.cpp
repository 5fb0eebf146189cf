// Frame cost of a screen with 30 tickets worth of labels (5x5 numbers, ticket number and claim
// button each) in the headless software renderer: the layout pass and drawing, and the
// engine's update of the same scene. Numbers change on a few cells per frame, as marking does.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the scene node by node and keeps the 750 number labels (30 tickets of 25) in cells,
// ticket by ticket. The front end is declared after the engine, so it is destroyed first, while
// the engine that the canvas was built on still exists.
struct TicketScreen {
    engine::Engine engine;
    std::unique_ptr<render::SdlFrontEnd> front;
    engine::Node* canvas = nullptr;
    std::vector<engine::Label*> cells;

    TicketScreen() {
        render::FrontEndOptions options;
        options.headless = true;
        std::string error;
        front = render::SdlFrontEnd::Create(options, error);
        // Create signals failure with a null pointer and the error text; throwing here stops the
        // run before the pointer is used.
        if (!front) {
            throw std::runtime_error(error);
        }
        canvas = ShellScene::BuildCanvas(engine.Root());
        SceneNodes::AddImage(canvas, Pictures::Get().Background(1));
        engine::Node* grid = SceneNodes::Stretch(canvas, "Tickets", {20, 20, 20, 20});
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        layout->SetCellSize({180, 200});
        layout->SetSpacing({10, 10});
        for (int t = 0; t < 30; ++t) {
            engine::Node* ticket = grid->AddChild("Ticket" + std::to_string(t));
            SceneNodes::AddImage(ticket, Pictures::Get()["panel"]);
            engine::Node* number =
                SceneNodes::Place(ticket, "Number", {0.5f, 1}, {0, -4}, {170, 24});
            SceneNodes::AddLabel(number, "Ticket " + std::to_string(1000 + t), 18,
                                 Theme::POPUP_TEXT, true);
            engine::Node* cellsNode =
                SceneNodes::Place(ticket, "Cells", {0.5f, 1}, {0, -30}, {170, 130});
            auto* cellGrid = cellsNode->AddComponent<engine::GridLayoutGroup>();
            cellGrid->SetCellSize({32, 24});
            cellGrid->SetSpacing({2, 2});
            // Five columns of 32 with gaps of 2 take 168 of the 170 units of width, and the 25
            // cells make five rows, 128 of the 130 units high.
            cellGrid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            cellGrid->SetConstraintCount(5);
            for (int c = 0; c < 25; ++c) {
                engine::Node* cell = cellsNode->AddChild("Cell");
                // Numbers stay within 1 to 75: ticket 1, cell 2 shows 1 + (7 + 6) % 75 = 14.
                // Within a ticket c * 3 reaches at most 72, so no number repeats there.
                cells.push_back(SceneNodes::AddLabel(cell, std::to_string(1 + (t * 7 + c * 3) % 75),
                                                     18, Theme::POPUP_TEXT, true));
            }
            PrefabPrimaryButton(ticket, "Claim", "BINGO", {150, 32})
                ->GetNode()
                ->Rect()
                .SetAnchoredPosition({0, -80});
        }
        front->SetCanvas(canvas);
    }
};

void BM_RenderTicketScreen(benchmark::State& state) {
    TicketScreen screen;
    auto& painter = screen.front->CapturePainter();
    std::size_t frame = 0;
    for (auto _ : state) {
        // Three marks a frame, like a drawn number on a busy screen.
        for (int i = 0; i < 3; ++i) {
            // Frame 0 takes cells 0 to 2, frame 1 cells 3 to 5, and after 250 frames the walk is
            // back at cell 0.
            auto* label =
                screen.cells[(frame * 3 + static_cast<std::size_t>(i)) % screen.cells.size()];
            label->SetColor(frame % 2 == 0 ? Theme::PRIMARY_FROM : Theme::POPUP_TEXT);
        }
        painter.BeginFrame(1920, 1080);
        screen.front->Renderer().Render(screen.canvas, painter);
        painter.EndFrame();
        ++frame;
    }
    // Set once after the loop as a plain counter, so it is the painter's figure at the end and not
    // an average per frame.
    state.counters["text_textures"] = static_cast<double>(painter.TextTexturesCreated());
}
BENCHMARK(BM_RenderTicketScreen)->Unit(benchmark::kMillisecond);

// No label changes and nothing is drawn in this loop, so the time is that of Tick alone.
void BM_UpdateTicketScreen(benchmark::State& state) {
    TicketScreen screen;
    for (auto _ : state) {
        screen.engine.Tick(1.0 / 60);
    }
}
BENCHMARK(BM_UpdateTicketScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
