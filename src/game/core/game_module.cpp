// Placeholder translation unit until the game's components land.
namespace wr::game {
int moduleVersion() { return 1; }
}  // namespace wr::game
