// The child of the save-kill trials: saves a settings file in a loop until it is killed, writing one
// byte to standard output when it is ready and one after each save.
//
// Usage: save_loop FILE FIRST-STEP [in-place]
// "in-place" gives up the capabilities that let root create a file in a folder it may not write, so
// that a read-only folder makes every save rewrite the file in place, as it does for a user.

#include <cstdio>
#include <cstdlib>
#include <linux/capability.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

#include "tests/kill/SaveKills.h"

namespace {

void Put(char c) {
    if (::write(STDOUT_FILENO, &c, 1) != 1)
        std::exit(3); // the parent has gone
}

bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    return ::syscall(SYS_capset, &header, none) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    if (argc > 3 && std::string(argv[3]) == "in-place" && !DropCapabilities())
        return 2;
    const std::string file = argv[1];
    long step = std::atol(argv[2]);
    Put('r');
    for (;; ++step) {
        if (!savekills::SaveStep(file, step)) {
            std::fprintf(stderr, "save_loop: unable to write to %s\n", file.c_str());
            return 1;
        }
        Put('s');
    }
}
