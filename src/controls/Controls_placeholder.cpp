// The styled-controls library holds no unit yet; this keeps it building.
namespace Controls {
int LibraryVersionMajor() { return 7; }
}  // namespace Controls
