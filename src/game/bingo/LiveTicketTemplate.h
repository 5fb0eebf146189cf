#pragma once
// The ticket template of a live game screen: it makes one ticket under a parent; `width` is the
// template's width and `rowHeight` the ticket row's height, each with its value in the
// large-number mode (0 keeps the normal one).

#include <functional>

namespace engine {
class Node;
}

template <class Ticket> struct LiveTicketTemplate {
    std::function<Ticket*(engine::Node* parent)> make;
    float width = 0;
    float largeWidth = 0;
    float rowHeight = 0;
    float largeRowHeight = 0;
};
