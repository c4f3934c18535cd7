// new-user-dictionary PATH: writes an empty user dictionary at PATH (replacing nothing: an
// existing file is left as it is). The build puts one beside vzcore, where the default
// preferences look for the user's dictionary.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/dictionary/user/user_dictionary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: new-user-dictionary PATH\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return 0;
    std::fprintf(stderr, "new-user-dictionary: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  try {
    // Opening an empty file for writing lays out a new dictionary in it.
    ej::OpenUserDictionary(fd, true);
  } catch (const std::exception& e) {
    std::remove(argv[1]);
    std::fprintf(stderr, "new-user-dictionary: %s: %s\n", argv[1], e.what());
    return 1;
  } catch (...) {
    std::remove(argv[1]);
    std::fprintf(stderr, "new-user-dictionary: %s: cannot write the dictionary\n", argv[1]);
    return 1;
  }
  return 0;
}
