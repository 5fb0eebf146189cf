#pragma once
// The width test of a live screen's ticket row against a table of panel widths, in the
// normal and the large-number template.

#include "account/PlayPreferences.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace livetest {

struct RowWidthCase {
    float width;
    bool large;
    // Side by side; otherwise the scrolling container.
    bool fits;
};

// Gives the screen a panel of each case's width under canvas and checks the container its
// width test picks for count tickets.
template <class Panel>
void ExpectTicketContainers(engine::Node* canvas, Panel* play, std::size_t count,
                            std::initializer_list<RowWidthCase> cases) {
    engine::Node* frame = canvas->AddChild("Width");
    frame->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    play->rectTransform = &frame->Rect();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.large ? " large" : " normal"));
        PlayPreferences::SetLargeTicketNumbers(c.large);
        frame->Rect().SetSizeDelta({c.width, 100});
        EXPECT_EQ(play->GetTicketContainerTransform(count),
                  c.fits ? play->transformNormalTicketContainer : play->transformTicketContainer);
    }
}

} // namespace livetest
