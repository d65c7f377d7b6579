#pragma once

// The feature icons of the unlock views, drawn in code on first request ("Feature/<feature name>").
namespace FeatureArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace FeatureArt
