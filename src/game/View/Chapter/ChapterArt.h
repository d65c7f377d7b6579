#pragma once

// The chapter views' placeholder art, drawn in code on first request: the chapter-star row frames
// ("ChapterStar/选项框_待领取", "…_已领取", "…_不可领取") and star badges, and the street's houses,
// sky and card ("Street/...").
namespace ChapterArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace ChapterArt
