/*
 * The Windows entry point; its exit status is runApplication's.
 */
#include "win32/application.h"
#include "win32/win32_api.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return answerbook::runApplication(); }
