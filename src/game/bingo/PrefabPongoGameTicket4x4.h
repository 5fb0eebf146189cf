#pragma once
// The 4x4 pongo ticket. It offers no claim: its claim handler does nothing.

#include "game/bingo/BingoTicket.h"

class PrefabPongoGameTicket4x4 : public BingoTicket {
public:
    void OnPongoButtonTap() {}
};
