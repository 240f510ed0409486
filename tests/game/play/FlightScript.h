#pragma once
// The held keys of the scripted flight the soak and seeded runs fly: fire with turns and climbs,
// 90 steps each, then round again.
#include <SDL_keycode.h>

#include <set>
#include <vector>

namespace testenv {

inline const std::set<int>& flightScriptKeys(long step)
{
    static const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP}, {SDLK_x},
                                                     {SDLK_x, SDLK_LEFT, SDLK_UP}, {SDLK_x, SDLK_DOWN},
                                                     {SDLK_x, SDLK_LEFT}, {SDLK_UP}};
    return moves[static_cast<size_t>(step / 90) % moves.size()];
}

} // namespace testenv
