#pragma once

// The leaderboard screens' placeholder art, painted on first request into the sprite registry:
// "Atlas/Ranking/..." (medals, the place plate, row and panel backgrounds, tabs, buttons) and
// "Atlas/RankSettlement/..." (the tier states).
namespace RankingArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace RankingArt
