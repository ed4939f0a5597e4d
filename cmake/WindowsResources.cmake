# The resources of the Windows programs, compiled by windres into each .exe:
# the icon (data/answerbook.ico, made by scripts/make-windows-icon), the
# version information that the file's properties show, taken from the
# project's version, and the manifest (per-monitor DPI awareness, the common
# controls of version 6, the user's own rights). The programs get them at
# the end of the configuration, whichever folder adds them.
enable_language(RC)

set(ANSWERBOOK_WINDOWS_DATA ${PROJECT_SOURCE_DIR}/data/windows)

# Gives `target` the program's resources; `description` is what Windows
# shows as the file's description (Task Manager, the file's properties).
function(answerbook_add_windows_resources target description)
  get_target_property(PROGRAM_NAME ${target} OUTPUT_NAME)
  if(NOT PROGRAM_NAME)
    set(PROGRAM_NAME ${target})
  endif()
  set(FILE_DESCRIPTION "${description}")
  set(VERSION ${PROJECT_VERSION})
  # Windows numbers a version in four parts.
  set(VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(ICON_FILE ${PROJECT_SOURCE_DIR}/data/answerbook.ico)

  set(folder ${CMAKE_BINARY_DIR}/resources)
  set(MANIFEST_FILE ${folder}/${target}.manifest)
  configure_file(${ANSWERBOOK_WINDOWS_DATA}/program.manifest.in ${MANIFEST_FILE} @ONLY)
  configure_file(${ANSWERBOOK_WINDOWS_DATA}/program.rc.in ${folder}/${target}.rc @ONLY)
  # The build follows a resource script's #includes only, not the files it
  # names as resources.
  set_source_files_properties(${folder}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${ICON_FILE};${MANIFEST_FILE}")
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
endfunction()

# The programs that a student or an instructor runs, each with its own
# description; a build that lacks one leaves it out.
function(answerbook_add_resources_to_programs)
  if(TARGET answerbook)
    answerbook_add_windows_resources(answerbook "answerbook")
  endif()
  if(TARGET answerbook-report)
    answerbook_add_windows_resources(answerbook-report "answerbook-report")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL answerbook_add_resources_to_programs)
