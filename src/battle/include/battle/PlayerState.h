#pragma once

#include "battle/IState.h"

class Player;

// Base of the hero's states.
class PlayerState : public IState<Player> {};
