# Adds the tests of one test program to ctest, by the source file each case is written in.
# Included when ctest starts, from the program's <program>_include.cmake (tests/CMakeLists.txt),
# with:
#   ENG_TEST_PROGRAM      the test program
#   ENG_TEST_LIST         the ctest file written here, kept until the program changes
#   ENG_TEST_WORKING_DIR  where the tests run
#   ENG_TEST_LAUNCHER     the command that gives a test a virtual display of its own
#   ENG_TEST_ENVIRONMENT  the environment of every test
#   ENG_OWN_DISPLAY_TESTS, ENG_WHOLE_FILE_TESTS: file names (without .cpp)
#   ENG_LONG_TESTS        file=seconds of the longest runs, started first
# Each case is a test of its own, named Suite.Case as gtest prints it, run in a process of its
# own; the cases of a file in ENG_WHOLE_FILE_TESTS run together, as one test named after the
# file. The program lists its cases once, with their files (gtest's JSON list); that list is
# made again only when the program, the include file or this script is newer.

cmake_policy(VERSION 3.20)

set(_include_file "${CMAKE_PARENT_LIST_FILE}")
get_filename_component(_program_name "${ENG_TEST_PROGRAM}" NAME)

# A bracket argument for TEXT that TEXT itself can not close.
function(eng_bracket out text)
  set(equals "=")
  while(text MATCHES "\\]${equals}\\]")
    string(APPEND equals "=")
  endwhile()
  set(${out} "[${equals}[${text}]${equals}]" PARENT_SCOPE)
endfunction()

# The indices 0 ... COUNT - 1 (none for 0).
function(eng_indices out count)
  set(indices "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last})
      list(APPEND indices ${i})
    endforeach()
  endif()
  set(${out} ${indices} PARENT_SCOPE)
endfunction()

function(eng_discover_tests)
  set(json "${ENG_TEST_LIST}.json")
  file(REMOVE "${json}")
  execute_process(
    COMMAND "${ENG_TEST_PROGRAM}" --gtest_list_tests "--gtest_output=json:${json}"
    WORKING_DIRECTORY "${ENG_TEST_WORKING_DIR}"
    TIMEOUT 300
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS "${json}")
    set(ENG_LIST_ERROR "${ENG_TEST_PROGRAM} --gtest_list_tests: ${result}\n${output}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${json}" text)

  set(script "")
  set(whole_files "")
  string(JSON suite_count LENGTH "${text}" testsuites)
  eng_indices(suites ${suite_count})
  foreach(i ${suites})
    string(JSON suite_text GET "${text}" testsuites ${i})
    string(JSON suite GET "${suite_text}" name)
    string(JSON case_count LENGTH "${suite_text}" testsuite)
    eng_indices(cases ${case_count})
    foreach(j ${cases})
      string(JSON case_text GET "${suite_text}" testsuite ${j})
      string(JSON case GET "${case_text}" name)
      string(JSON file GET "${case_text}" file)
      string(JSON value ERROR_VARIABLE no_value GET "${case_text}" value_param)
      string(JSON type ERROR_VARIABLE no_type GET "${case_text}" type_param)
      get_filename_component(file_name "${file}" NAME_WE)

      # The name ctest shows, as gtest_discover_tests makes it: a parameter printed instead of
      # its number (a parameter given a name keeps that name).
      set(shown_suite "${suite}")
      set(shown_case "${case}")
      if(NOT no_value AND case MATCHES "/[0-9]+$")
        string(FIND "${case}" "/" slash REVERSE)
        string(SUBSTRING "${case}" 0 ${slash} shown_case)
        string(APPEND shown_case "/${value}")
      endif()
      if(NOT no_type)
        string(REGEX REPLACE "/.*" "" shown_suite "${suite}")
      endif()
      string(REGEX REPLACE "^DISABLED_" "" shown_suite "${shown_suite}")
      string(REGEX REPLACE "^DISABLED_" "" shown_case "${shown_case}")
      set(name "${shown_suite}.${shown_case}")
      if(NOT no_type)
        string(APPEND name "<${type}>")
      endif()

      if(file_name IN_LIST ENG_WHOLE_FILE_TESTS)
        if(NOT file_name IN_LIST whole_files)
          list(APPEND whole_files ${file_name})
          set(filter_${file_name} "${suite}.${case}")
        else()
          string(APPEND filter_${file_name} ":${suite}.${case}")
        endif()
        continue()
      endif()

      string(SHA1 key "${name}")
      if(DEFINED seen_${key})
        set(ENG_LIST_ERROR "${ENG_TEST_PROGRAM}: two cases are named ${name} (${seen_${key}} and ${file_name})" PARENT_SCOPE)
        return()
      endif()
      set(seen_${key} "${file_name}")

      eng_file_run(properties launcher ${file_name})
      eng_bracket(quoted_name "${name}")
      eng_bracket(filter "--gtest_filter=${suite}.${case}")
      string(APPEND script "add_test(${quoted_name} ${launcher}\"${ENG_TEST_PROGRAM}\" ${filter} "
                           "--gtest_also_run_disabled_tests)\n"
                           "set_tests_properties(${quoted_name} PROPERTIES ${properties} "
                           "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
      if(suite MATCHES "^DISABLED_" OR case MATCHES "^DISABLED_")
        string(APPEND script "set_tests_properties(${quoted_name} PROPERTIES DISABLED TRUE)\n")
      endif()
    endforeach()
  endforeach()

  foreach(file_name ${whole_files})
    eng_file_run(properties launcher ${file_name})
    eng_bracket(filter "--gtest_filter=${filter_${file_name}}")
    string(APPEND script "add_test(${file_name} ${launcher}\"${ENG_TEST_PROGRAM}\" ${filter})\n"
                         "set_tests_properties(${file_name} PROPERTIES ${properties})\n")
  endforeach()

  file(WRITE "${ENG_TEST_LIST}" "${script}")
endfunction()

# How the tests of a file run: their ctest properties, and the launcher their command starts
# with (empty, or the virtual display of their own, quoted, and a space).
function(eng_file_run out launcher_out file_name)
  set(launcher "")
  if(file_name IN_LIST ENG_OWN_DISPLAY_TESTS)
    set(launcher "\"${ENG_TEST_LAUNCHER}\" ")
  endif()
  set(${launcher_out} "${launcher}" PARENT_SCOPE)
  eng_bracket(working_dir "${ENG_TEST_WORKING_DIR}")
  eng_bracket(environment "${ENG_TEST_ENVIRONMENT}")
  set(cost 1)
  foreach(entry ${ENG_LONG_TESTS})
    if(entry MATCHES "^${file_name}=([0-9]+)$")
      set(cost ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "WORKING_DIRECTORY ${working_dir} ENVIRONMENT ${environment} COST ${cost}"
      PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${ENG_TEST_PROGRAM}")
  add_test(${_program_name}_NOT_BUILT ${_program_name}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS "${ENG_TEST_LIST}" OR
   NOT "${ENG_TEST_LIST}" IS_NEWER_THAN "${ENG_TEST_PROGRAM}" OR
   NOT "${ENG_TEST_LIST}" IS_NEWER_THAN "${_include_file}" OR
   NOT "${ENG_TEST_LIST}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  file(REMOVE "${ENG_TEST_LIST}")
  set(ENG_LIST_ERROR "")
  eng_discover_tests()
  if(ENG_LIST_ERROR)
    # The program could not list its tests: one failing test says why, and the rest of the
    # suite still runs. The list is made again on the next run.
    file(WRITE "${ENG_TEST_LIST}.error" "${ENG_LIST_ERROR}\n")
    add_test(${_program_name}_list sh -c "cat \"$1\"; exit 1" sh "${ENG_TEST_LIST}.error")
    return()
  endif()
endif()
include("${ENG_TEST_LIST}")
