// A bare program with no host around it: it loads libtorka.so, does what its
// argument says and returns from main, so the library's objects and the
// platform's go at process exit in the order the loader and the C++ runtime
// choose. Exit code 0 when the load and the exit went through.
//   sai           load and exit
//   descarrega    load, dlclose, exit
//   libexit       load, LibExit (no DBSync), dlclose, exit
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <biblioteca> sai|descarrega|libexit\n", argv[0]);
        return 2;
    }
    const char* modo = argv[2];
    void* handle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    if (std::strcmp(modo, "libexit") == 0) {
        auto libExit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"));
        if (!libExit) {
            std::fprintf(stderr, "LibExit ausente\n");
            return 2;
        }
        libExit();
    }
    if (std::strcmp(modo, "sai") != 0)
        dlclose(handle);
    return 0;
}
