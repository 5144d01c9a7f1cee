/* Stands in for the game while it runs, for the installer test: holds the
 * mutex the game holds, says "running" once it does, and lets go when its
 * standard input closes. */
#include <stdio.h>
#include <windows.h>

int main(void)
{
    if (!CreateMutexW(NULL, FALSE, L"org.zandrel.Zandrel") || GetLastError() == ERROR_ALREADY_EXISTS)
        return 1;
    puts("running");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    return 0;
}
