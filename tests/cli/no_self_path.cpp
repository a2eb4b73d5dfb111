// Preloaded into the program by no_self_path.sh: /proc/self/exe cannot be read, as in a
// sandbox or a chroot without /proc.

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsSelfPath(const char* path) {
    return path != nullptr && std::strcmp(path, "/proc/self/exe") == 0;
}

} // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (IsSelfPath(path)) {
        errno = ENOENT;
        return -1;
    }
    using Readlink = ssize_t (*)(const char*, char*, size_t);
    static const auto real = reinterpret_cast<Readlink>(::dlsym(RTLD_NEXT, "readlink"));
    return real(path, buffer, size);
}

extern "C" ssize_t readlinkat(int folder, const char* path, char* buffer, size_t size) {
    if (IsSelfPath(path)) {
        errno = ENOENT;
        return -1;
    }
    using Readlinkat = ssize_t (*)(int, const char*, char*, size_t);
    static const auto real = reinterpret_cast<Readlinkat>(::dlsym(RTLD_NEXT, "readlinkat"));
    return real(folder, path, buffer, size);
}
