#pragma once
// The wire records of the protocol layer, one header per area; this header brings them all.
// Each record is a plain struct with its defaults; FromJson reads one leniently and ToJson
// writes one with its keys in field order (JsonRecord.h has the rules). Record headers include
// only <nlohmann/json_fwd.hpp>, so feature code may include them freely.

#include "net/AccountRecords.h"
#include "net/ChatRecords.h"
#include "net/GameRecords.h"
#include "net/InfoRecords.h"
#include "net/ListJson.h"
#include "net/LobbyRecords.h"
#include "net/WalletRecords.h"
