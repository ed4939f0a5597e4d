# What a Windows student is given: answerbook.exe, one file that runs from
# any folder, and answerbook-setup.exe, which installs it for the student
# alone (installer/answerbook.nsi, made with NSIS's makensis). Both are made
# in the folder `delivery` of the build by the target windows_programs;
# windows_package (what `make package` asks for) copies them to
# ANSWERBOOK_PACKAGE_DIR, beside the .deb.
find_program(ANSWERBOOK_MAKENSIS makensis)
set(ANSWERBOOK_PACKAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH
    "Where the target windows_package puts answerbook.exe and answerbook-setup.exe")

# Makes in `folder` a stripped copy of the program target `program` as
# answerbook.exe, of the target given as REPORT (if any) as
# answerbook-report.exe, and the installer answerbook-setup.exe that holds
# them. Sets `outputs` in the caller to the files it makes.
function(answerbook_add_windows_delivery folder program outputs)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "REPORT" "")
  file(MAKE_DIRECTORY ${folder})

  # Stripped: the debugging symbols would make the file several times larger
  # for nothing a student can use.
  set(files ${folder}/answerbook.exe)
  add_custom_command(OUTPUT ${folder}/answerbook.exe
    COMMAND ${CMAKE_STRIP} --strip-all -o ${folder}/answerbook.exe $<TARGET_FILE:${program}>
    DEPENDS ${program}
    VERBATIM)
  set(nsis_defines -DPROGRAM=${folder}/answerbook.exe)
  if(arg_REPORT)
    list(APPEND files ${folder}/answerbook-report.exe)
    add_custom_command(OUTPUT ${folder}/answerbook-report.exe
      COMMAND ${CMAKE_STRIP} --strip-all -o ${folder}/answerbook-report.exe $<TARGET_FILE:${arg_REPORT}>
      DEPENDS ${arg_REPORT}
      VERBATIM)
    list(APPEND nsis_defines -DREPORT=${folder}/answerbook-report.exe)
  endif()

  # Without NSIS (a developer's build on Windows, say) the programs alone.
  if(NOT ANSWERBOOK_MAKENSIS)
    message(WARNING "answerbook-setup.exe is made with makensis, which is not installed: "
                    "scripts/install-deps installs Debian's nsis.")
    set(${outputs} ${files} PARENT_SCOPE)
    return()
  endif()
  set(script ${PROJECT_SOURCE_DIR}/installer/answerbook.nsi)
  set(icon ${PROJECT_SOURCE_DIR}/data/answerbook.ico)
  set(side_picture ${PROJECT_SOURCE_DIR}/data/windows/installer-side.bmp)
  add_custom_command(OUTPUT ${folder}/answerbook-setup.exe
    COMMAND ${ANSWERBOOK_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8
      -DVERSION=${PROJECT_VERSION}
      -DVERSION_QUAD=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0
      ${nsis_defines}
      -DICON=${icon}
      -DSIDE_PICTURE=${side_picture}
      -DOUTFILE=${folder}/answerbook-setup.exe
      ${script}
    DEPENDS ${script} ${icon} ${side_picture} ${files}
    COMMENT "Making answerbook-setup.exe"
    VERBATIM)
  set(${outputs} ${files} ${folder}/answerbook-setup.exe PARENT_SCOPE)
endfunction()

# Once every folder has added its programs: the delivery of answerbook and,
# where it is built, answerbook-report.
function(answerbook_add_windows_package)
  if(NOT TARGET answerbook)
    message(STATUS "No Windows program answerbook in this build: windows_package makes nothing.")
    add_custom_target(windows_package
      COMMAND ${CMAKE_COMMAND} -E echo "No Windows program answerbook in this build: answerbook.exe and answerbook-setup.exe are not made.")
    return()
  endif()
  set(report)
  if(TARGET answerbook-report)
    set(report REPORT answerbook-report)
  endif()
  set(folder ${CMAKE_BINARY_DIR}/delivery)
  answerbook_add_windows_delivery(${folder} answerbook files ${report})
  add_custom_target(windows_programs ALL DEPENDS ${files})
  set(packaged ${files})
  list(REMOVE_ITEM packaged ${folder}/answerbook-report.exe)
  add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ANSWERBOOK_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${packaged} ${ANSWERBOOK_PACKAGE_DIR}
    DEPENDS ${files}
    VERBATIM)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL answerbook_add_windows_package)
