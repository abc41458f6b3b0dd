// idle [seconds]: does nothing for that long (300 s by default), then ends
// with exit code 0. Exit code 2 for an argument that is not a number.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  unsigned long seconds = 300;
  if (argc > 1) {
    char* end = nullptr;
    seconds = std::strtoul(argv[1], &end, 10);
    // strtoul would read "-1" as the largest number.
    if (argv[1][0] < '0' || argv[1][0] > '9' || *end != '\0') {
      std::fprintf(stderr, "usage: idle [seconds]\n");
      return 2;
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return 0;
}
