# Every test has a time limit, so that one that hangs fails instead of
# holding up the run. Called at the end of a folder: stops the configuration
# at a test that the folder added without one.
function(answerbook_require_timeouts folder)
  get_property(tests DIRECTORY ${folder} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      message(FATAL_ERROR "The test ${test} has no TIMEOUT: give it one with set_tests_properties.")
    endif()
  endforeach()
endfunction()
