// Built only to show that the whole of theme/ links without the windowing part of the
// platform (theme/CMakeLists.txt); it does nothing when run.
int main() { return 0; }
