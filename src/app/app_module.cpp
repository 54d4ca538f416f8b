// Placeholder translation unit until the command line lands.
namespace wr::app {
int moduleVersion() { return 1; }
}  // namespace wr::app
