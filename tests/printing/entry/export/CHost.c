/* A host that is no Qt program: it loads the printing library, shows its window twice through the
 * export and returns from main, so the process ends through the C library's exit.
 *
 *   qzprt_c_host <libqzprt.so> <window closer library>
 *
 * The window closer library closes each window once it shows (a C host has no way to). */

#include <dlfcn.h>
#include <stdio.h>

typedef void (*TExport)(const char *, const char *, const char *);
typedef void (*TInstall)(void);

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: qzprt_c_host <libqzprt.so> <closer.so>\n");
        return 2;
    }
    void *closer = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!closer || !library) {
        fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    TInstall install = (TInstall)dlsym(closer, "InstallWindowCloser");
    TExport qzPrtCode = (TExport)dlsym(library, "qzPrtCode");
    if (!install || !qzPrtCode) {
        fprintf(stderr, "missing export\n");
        return 4;
    }
    install();
    qzPrtCode("vqm", "", "01 02 03 04 05 06 07\r\n");
    qzPrtCode("vqm", "", "01 02 03 04 05 06 08\r\n");
    printf("windows closed\n");
    fflush(stdout);
    return 0;
}
