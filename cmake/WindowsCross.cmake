# The program for Windows, cross-built for 64-bit Windows with MinGW-w64
# into build/windows: answerbook.exe with its native window, and with
# answerbook-report the instructor's answerbook-report.exe; `make package`
# puts them and their installer beside the .deb. With the tests, the cross
# build holds the tests of the logic, of what the windows share without a
# toolkit (src/ui), of the Windows file layer and of the native window, which
# run as Windows programs under Wine by ctest, the window's on displays of
# their own.
option(ANSWERBOOK_WINDOWS "Cross-build the program for Windows, and test it under Wine" ON)
if(NOT ANSWERBOOK_WINDOWS)
  return()
endif()

set(ANSWERBOOK_GTEST_SOURCE_FOR_WINDOWS /usr/src/googletest CACHE PATH
    "GoogleTest source built for the Windows tests")
find_program(ANSWERBOOK_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(ANSWERBOOK_WINE NAMES wine64 PATHS /usr/lib/wine NO_CACHE)

set(wine_run ${PROJECT_SOURCE_DIR}/tests/windows/wine_run.sh)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine)
set(windows_build ${CMAKE_BINARY_DIR}/windows)

# answerbook-report's libraries for Windows: the headers of CLI11 and fmt
# alone, linked into a folder of their own (never all of /usr/include,
# whose other headers are Linux's).
if(ANSWERBOOK_REPORT)
  find_path(ANSWERBOOK_CLI11_HEADERS CLI/CLI.hpp)
  find_path(ANSWERBOOK_FMT_HEADERS fmt/format.h)
endif()
set(report_headers ${CMAKE_BINARY_DIR}/windows-report-headers)

# What the cross build needs: the compiler, and the libraries of what it builds.
set(lacking)
if(NOT ANSWERBOOK_MINGW_CXX)
  list(APPEND lacking "MinGW-w64")
endif()
if(ANSWERBOOK_REPORT AND (NOT ANSWERBOOK_CLI11_HEADERS OR NOT ANSWERBOOK_FMT_HEADERS))
  list(APPEND lacking "CLI11 and fmt")
endif()
if(BUILD_TESTING AND NOT ANSWERBOOK_WINE)
  list(APPEND lacking "Wine")
endif()
if(BUILD_TESTING AND NOT EXISTS ${ANSWERBOOK_GTEST_SOURCE_FOR_WINDOWS}/CMakeLists.txt)
  list(APPEND lacking "the googletest source")
endif()
if(lacking)
  list(JOIN lacking ", " lacking)
  message(WARNING "The Windows cross build needs ${lacking}: run scripts/install-deps, "
                  "or configure with -DANSWERBOOK_WINDOWS=OFF.")
  if(BUILD_TESTING)
    add_test(NAME windows.tools COMMAND sh -c
      "echo '${lacking} missing for the Windows build: run scripts/install-deps test' >&2; exit 1")
    set_tests_properties(windows.tools PROPERTIES TIMEOUT 10)
  endif()
  return()
endif()

set(report_arguments -DANSWERBOOK_REPORT=${ANSWERBOOK_REPORT})
if(ANSWERBOOK_REPORT)
  file(MAKE_DIRECTORY ${report_headers})
  file(CREATE_LINK ${ANSWERBOOK_CLI11_HEADERS}/CLI ${report_headers}/CLI SYMBOLIC)
  file(CREATE_LINK ${ANSWERBOOK_FMT_HEADERS}/fmt ${report_headers}/fmt SYMBOLIC)
  list(APPEND report_arguments -DANSWERBOOK_REPORT_HEADERS=${report_headers})
endif()
# Its tests when this build has them.
set(testing_arguments -DBUILD_TESTING=${BUILD_TESTING})
if(BUILD_TESTING)
  list(APPEND testing_arguments -DANSWERBOOK_GTEST_SOURCE=${ANSWERBOOK_GTEST_SOURCE_FOR_WINDOWS})
endif()

include(ExternalProject)
ExternalProject_Add(windows_cross
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${windows_build}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DANSWERBOOK_GUI=OFF
    ${testing_arguments}
    ${report_arguments}
    -DANSWERBOOK_PACKAGE_DIR=${CMAKE_BINARY_DIR}
  INSTALL_COMMAND ""
  # The inner build knows which of its files changed; it is asked every time.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD OFF
)

# `make package`: answerbook.exe and answerbook-setup.exe beside the .deb,
# built alone, without the Windows tests (cmake/WindowsInstaller.cmake).
ExternalProject_Add_StepTargets(windows_cross configure)
add_custom_target(windows_package
  COMMAND ${CMAKE_COMMAND} --build ${windows_build} --target windows_package
  USES_TERMINAL)
add_dependencies(windows_package windows_cross-configure)

if(NOT BUILD_TESTING)
  return()
endif()

# One Wine prefix for all of them, made once and ended after the last one.
add_test(NAME windows.wine_start COMMAND ${wine_run} start ${wine_prefix})
add_test(NAME windows.wine_stop COMMAND ${wine_run} stop ${wine_prefix})
set_tests_properties(windows.wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS windows)
set_tests_properties(windows.wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60 LABELS windows)

add_test(NAME windows.core_tests COMMAND ${wine_run} run ${wine_prefix} ${windows_build}/tests/core_tests.exe)
add_test(NAME windows.ui_tests COMMAND ${wine_run} run ${wine_prefix} ${windows_build}/tests/ui_tests.exe)
add_test(NAME windows.host_tests
  COMMAND ${wine_run} run-small-disk ${wine_prefix} ${windows_build}/tests/host_tests.exe)
add_test(NAME windows.report_tests COMMAND ${wine_run} run ${wine_prefix} ${windows_build}/tests/report_tests.exe)
# answerbook-report.exe itself on a class folder made here.
add_test(NAME windows.answerbook-report
  COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/report_under_wine.sh ${wine_run} ${wine_prefix}
    ${windows_build}/answerbook-report.exe $<TARGET_FILE:make_class_folder>)
set_tests_properties(windows.answerbook-report PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 LABELS windows)
set_tests_properties(windows.core_tests windows.ui_tests windows.host_tests windows.report_tests PROPERTIES
  FIXTURES_REQUIRED wine TIMEOUT 300 LABELS windows
  # A test program that ran no test has not proved anything.
  FAIL_REGULAR_EXPRESSION "Running 0 tests")

# The native window under Wine, each test on an Xvfb of its own, in a prefix
# of their own: one test at a time, since one Wine serves one display.
set(window_prefix ${CMAKE_BINARY_DIR}/wine-window)
set(windows_tests_dir ${PROJECT_SOURCE_DIR}/tests/windows)
add_test(NAME windows.window_prefix COMMAND ${wine_run} start-window ${window_prefix})
set_tests_properties(windows.window_prefix PROPERTIES FIXTURES_SETUP wine_window TIMEOUT 300 LABELS "windows;window")

add_test(NAME windows.window_tests
  COMMAND ${windows_tests_dir}/on_display.sh ${window_prefix} ${PROJECT_SOURCE_DIR} ${windows_build}/tests/win32_tests.exe)
set_tests_properties(windows.window_tests PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "Running 0 tests")
set(window_tests windows.window_tests)
# answerbook.exe driven as a student would, its record files compared with
# the walk of the Qt window's.
foreach(case walk pasted-symbols lan-folder-missing send-file-link circles draft-kill draft-quit draft-session-end)
  add_test(NAME windows.e2e.${case}
    COMMAND ${windows_tests_dir}/native_walk.sh ${window_prefix} ${windows_build}/answerbook.exe
      ${windows_build}/tests/window_places.exe ${PROJECT_SOURCE_DIR} ${case})
  set_tests_properties(windows.e2e.${case} PROPERTIES TIMEOUT 240)
  list(APPEND window_tests windows.e2e.${case})
endforeach()
set_tests_properties(${window_tests} PROPERTIES
  FIXTURES_REQUIRED wine_window RESOURCE_LOCK wine_window LABELS "windows;window")

# The delivered programs as Windows reads them, and the installer run and
# undone under Wine in a prefix of its own (tests/windows/).
set(delivery_under_test ${windows_build}/tests/delivery_under_test.txt)
add_test(NAME windows.program_resources
  COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/program_resources_test.sh ${delivery_under_test} ${PROJECT_VERSION})
add_test(NAME windows.installer
  COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/installer_test.sh ${delivery_under_test} ${PROJECT_VERSION}
    ${CMAKE_BINARY_DIR}/windows-installer)
set_tests_properties(windows.program_resources PROPERTIES TIMEOUT 60 LABELS windows)
set_tests_properties(windows.installer PROPERTIES TIMEOUT 300 LABELS windows)
