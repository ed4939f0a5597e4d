// Stands in for answerbook.exe in a build that has no native window yet, so
// that the resources, the stripped copy and the installer are made and
// tested the same way. It is installed, never run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
