#pragma once
// What a ticket's cell asks of the live game screen above it when the player taps a number:
// whether the number was drawn, whether the game runs, and where the new mark is reported.
// Both live game screens (bingo and pongo) are one; a cell with no open screen above it
// toggles its mark unchecked.

#include "net/UnityConstants.h"

#include <cstdint>
#include <string>

class TicketScreen {
public:
    virtual ~TicketScreen() = default;

    virtual bool TicketScreenOpen() const = 0;
    virtual bool IsNumberWithdrawn(std::int32_t number) const = 0;
    virtual UnityConstants::GAME_STATUS GameStatus() const = 0;
    virtual void ManualMarkerSelectionAction(const std::string& ticketId, std::int32_t number,
                                             bool isNumberSelected) = 0;
};
