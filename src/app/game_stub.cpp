// Keeps the game library non-empty while its folders fill up.
namespace game { int LibraryAnchor() { return 0; } }
