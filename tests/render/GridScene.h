/*
 * Builds a ready-made scene for renderer tests: constructing a Grid fills a 1920x1080 canvas with
 * a stretched background image and then 25 labels. The label at numbers[i] shows i + 1.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <string>
#include <vector>

// A background and a 5x5 grid of numbers, each 100x60 at its own place.
struct Grid {
    engine::Engine engine;
    engine::Node* canvas = nullptr;
    std::vector<engine::Label*> numbers;

    Grid() {
        canvas = engine.Root()->AddChild("Canvas");
        canvas->Rect().SetSizeDelta({1920, 1080});
        canvas->AddChild("Background")->AddComponent<engine::Image>();
        canvas->GetChild(0)->Rect().SetAnchors({0, 0}, {1, 1});
        for (int i = 0; i < 25; ++i) {
            engine::Node* cell = canvas->AddChild("Cell");
            cell->Rect().SetSizeDelta({100, 60});
            // Columns step by 150 and rows by 100, which leaves gaps of 50 and 40 between cells; i
            // = 7 lands at (0, -100).
            cell->Rect().SetAnchoredPosition(
                {static_cast<float>(i % 5 * 150 - 300), static_cast<float>(i / 5 * 100 - 200)});
            auto* label = cell->AddComponent<engine::Label>();
            label->SetText(std::to_string(i + 1));
            label->SetFontSize(24);
            numbers.push_back(label);
        }
    }
};
