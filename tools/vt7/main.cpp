// vt7: the suite's small host program. For now it names itself and reports
// its version; the concordance, word list and n-gram jobs come later.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vt7 7.0.0.100\n");
    return 0;
  }
  std::printf("usage: vt7 --version\n");
  return 0;
}
