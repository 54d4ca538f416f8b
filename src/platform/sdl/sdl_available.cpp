// Placeholder translation unit until the window presenter lands.
namespace wr::sdl {
bool available() { return true; }
}  // namespace wr::sdl
