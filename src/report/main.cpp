// answerbook-report: the instructor's side. Reads the record files of a
// class and reports them; see report_command.h.

#include <iostream>
#include <string>
#include <vector>

#include "report/report_command.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

// The arguments as UTF-8, whatever the console's code page: a folder name
// with letters beyond the code page is still found.
std::vector<std::string> utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
    args.push_back(std::move(arg));
  }
  LocalFree(wide);
  return args;
}
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
#ifdef _WIN32
  (void)argc;
  (void)argv;
  // The report is UTF-8: the console shows it so.
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args = utf8Arguments();
#else
  std::vector<std::string> args(argv + 1, argv + argc);
#endif
  return answerbook::report::runReport(std::move(args), std::cout, std::cerr);
}
