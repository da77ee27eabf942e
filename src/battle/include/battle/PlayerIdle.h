/*
 * Acts only on entry; its other steps stay empty.
 */
#pragma once

#include "battle/PlayerState.h"

class PlayerIdle : public PlayerState {
public:
    void Start() override;
};
