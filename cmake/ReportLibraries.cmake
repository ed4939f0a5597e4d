# The libraries of answerbook-report: CLI11 for its command line and fmt for
# its texts, both from Debian (libcli11-dev, libfmt-dev). A cross build for
# Windows has neither for its target: it is given a folder that holds only
# their headers (ANSWERBOOK_REPORT_HEADERS, made by cmake/WindowsCross.cmake)
# and uses fmt header-only.
set(ANSWERBOOK_REPORT_HEADERS "" CACHE PATH "A folder with only CLI11's and fmt's headers, for a cross build")
add_library(answerbook_report_libraries INTERFACE)
if(ANSWERBOOK_REPORT_HEADERS)
  target_include_directories(answerbook_report_libraries SYSTEM INTERFACE ${ANSWERBOOK_REPORT_HEADERS})
  target_compile_definitions(answerbook_report_libraries INTERFACE FMT_HEADER_ONLY)
else()
  find_package(CLI11 REQUIRED)
  find_package(fmt REQUIRED)
  target_link_libraries(answerbook_report_libraries INTERFACE CLI11::CLI11 fmt::fmt)
endif()
