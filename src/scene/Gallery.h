#pragma once
// The gallery: one screen with every widget kind and every generated picture, the living
// documentation of the client's look (`bingo --gallery`).

namespace engine {
class Node;
}

// Builds the gallery under the canvas; returns its top node.
engine::Node* BuildGallery(engine::Node* canvas);
