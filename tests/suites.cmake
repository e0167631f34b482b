# Read by ctest before it runs: lists the suites of one test program and adds
# a test per suite (or one for the whole program), each run as one process on
# an X server of its own. A suite's cases share that process, so each case
# must leave nothing behind (tests/support/leftovers.h checks it).
#
# Set by the file that includes this one: test_exe, runner, prefix, per,
# timeout.
if(NOT EXISTS "${test_exe}")
  add_test("${prefix}_NOT_BUILT" "${test_exe}")
  return()
endif()
execute_process(COMMAND "${test_exe}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  # Kept as a test so the failure shows in the run.
  add_test("${prefix}_LIST" "${test_exe}" --gtest_list_tests)
  return()
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
if(per STREQUAL "program")
  set(total 0)
  foreach(suite IN LISTS suites)
    math(EXPR total "${total} + ${count_${suite}}")
  endforeach()
  add_test("${prefix}" "${runner}" "${test_exe}")
  # The biggest programs start first, so no long one is left alone at the end.
  set_tests_properties("${prefix}" PROPERTIES TIMEOUT "${timeout}" COST "${total}")
  return()
endif()
foreach(suite IN LISTS suites)
  add_test("${prefix}.${suite}" "${runner}" "${test_exe}" "--gtest_filter=${suite}.*")
  set_tests_properties("${prefix}.${suite}" PROPERTIES TIMEOUT "${timeout}"
    COST "${count_${suite}}")
endforeach()
