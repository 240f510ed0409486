#pragma once
// The game's sound effects: "sfx/<name>.wav", mono 44.1 kHz 16-bit, ids 1..52 in list order.
#include <string>
#include <vector>

#include "Synth.h"

namespace datagen::sounds {

// Peak level of every effect; the "dist" variants (heard from afar) at half of it. Dense
// sounds (steady tones) are held below an RMS level as well, so a menu blip peaking like a
// gunshot does not drown it.
constexpr float kLevel = 0.7f;
constexpr float kDistantLevel = kLevel * 0.5f;
constexpr float kMaxRms = 0.2f;
constexpr float kDistantMaxRms = kMaxRms * 0.5f;

// The 52 names in id order (id = index + 1).
const std::vector<std::string>& names();
// True for the effects the game loops (they end where they begin, with no fade).
bool loops(const std::string& name);
// The finished samples of an effect (normalised and faded); empty for an unknown name.
synth::Buffer render(const std::string& name);

} // namespace datagen::sounds
