# Helpers shared by the parts' CMakeLists.txt files.

# The tests' own data (the real draw history, published covering-design sizes), kept in the tree so
# that a clone alone passes its tests.
set(VQM_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# vqm_program_files(<target> <folder> <source folder> <file>...): copies shipped files into the
# program folder's <folder> as part of the default build, so the program finds them beside itself.
function(vqm_program_files target folder sourceDir)
  set(_outputs)
  foreach(file IN LISTS ARGN)
    set(_src ${sourceDir}/${file})
    set(_dst ${VQM_PROGRAM_DIR}/${folder}/${file})
    add_custom_command(OUTPUT ${_dst}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_src} ${_dst}
      DEPENDS ${_src}
      COMMENT "Copying ${folder}/${file}")
    list(APPEND _outputs ${_dst})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_outputs})
endfunction()

# A time limit on every test, so that one left waiting (a window nothing answers, a lock) fails in
# its time instead of holding the run for CTest's default 1,500 s. The limits are five times each
# test's own time or more, measured on an 8-core machine running four tests at once (a test slower
# than the default of its kind names its own, TIMEOUT <seconds>); the sanitizer build runs several
# times slower.
set(VQM_GTEST_TIMEOUT 60)
set(VQM_QTEST_TIMEOUT 120)
set(VQM_TEST_TIME_SCALE 1)
if(VQM_SANITIZE)
  set(VQM_TEST_TIME_SCALE 6)
endif()

# vqm_test_timeout(<variable> <seconds>): the limit of a test of that time in this build.
function(vqm_test_timeout variable seconds)
  math(EXPR limit "${seconds} * ${VQM_TEST_TIME_SCALE}")
  set(${variable} ${limit} PARENT_SCOPE)
endfunction()

# What every test executable shares: its sources, libraries, data paths and output folder.
function(_vqm_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    VQM_TEST_DATA_DIR="${VQM_TEST_DATA_DIR}"
    VQM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(VQM_SANITIZE)
    # The sanitizer's runtime is a shared library: it finds the test's suppressions only when the
    # executable exports them.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
    target_link_options(${name} PRIVATE "LINKER:--export-dynamic-symbol=__lsan_default_suppressions")
  endif()
endfunction()

# The environment of every test: no display, and a data folder of the tests' own in place of the
# user's (~/.local/share), so that what a test does not redirect itself (a run's folder of records)
# never reaches the real one. Two properties of one value each: GoogleTest's discovery splits a
# list.
set(VQM_TEST_ENVIRONMENT
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  ENVIRONMENT_MODIFICATION "XDG_DATA_HOME=set:${CMAKE_BINARY_DIR}/tests/data-home")

# vqm_add_gtest(<name> SOURCES ... LIBS ... [TIMEOUT <seconds>]): a GoogleTest executable
# registered with CTest, one CTest entry per test case, each within the time limit (so a case that
# hangs is named by CTest itself).
function(vqm_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VQM_GTEST_TIMEOUT})
  endif()
  vqm_test_timeout(limit ${ARG_TIMEOUT})
  find_package(GTest REQUIRED)
  _vqm_test_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} GTest::gtest GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ${VQM_TEST_ENVIRONMENT} TIMEOUT ${limit})
endfunction()

# One run of a Qt Test executable, with its own environment, within the time limit. Qt Test's own
# watchdog (5 minutes a test function unless told), which names the function and row it ends, gets
# three quarters of the limit: a whole run takes a fifth of it, so a function that hangs is named
# before CTest ends the run without a name, and one that works is never ended by it.
function(_vqm_add_qtest_run test executable seconds)
  vqm_test_timeout(limit ${seconds})
  math(EXPR functionLimit "${limit} * 750")
  add_test(NAME ${test} COMMAND ${executable} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${test} PROPERTIES ${VQM_TEST_ENVIRONMENT} TIMEOUT ${limit})
  foreach(variable IN LISTS ARGN ITEMS "QTEST_FUNCTION_TIMEOUT=${functionLimit}")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${variable}")
  endforeach()
endfunction()

# A Qt Test executable for windows, with the guard that fails a test left waiting in a modal window.
function(_vqm_qtest_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  _vqm_test_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} vqm_modalguard Qt6::Test Qt6::Widgets)
endfunction()

# vqm_add_qtest(<name> SOURCES ... LIBS ... [PARTS <n>] [TIMEOUT <seconds>]): a Qt Test executable
# for windows, run offscreen. With PARTS, a long table runs as n CTest entries <name>_<k>of<n>
# beside each other, each with VQM_TEST_PART=<k>/<n> (tests/support/TestPart.h says which rows are
# the part's) and each within the time limit.
function(vqm_add_qtest name)
  cmake_parse_arguments(ARG "" "PARTS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VQM_QTEST_TIMEOUT})
  endif()
  _vqm_qtest_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  if(NOT ARG_PARTS)
    _vqm_add_qtest_run(${name} ${name} ${ARG_TIMEOUT})
    return()
  endif()
  foreach(part RANGE 1 ${ARG_PARTS})
    _vqm_add_qtest_run(${name}_${part}of${ARG_PARTS} ${name} ${ARG_TIMEOUT} "VQM_TEST_PART=${part}/${ARG_PARTS}")
  endforeach()
endfunction()

# vqm_add_fit_qtest(<name> SOURCES ... LIBS ... [SCALED <width>x<height> ...] [TIMEOUT <seconds>]):
# a Qt Test executable for windows on a small screen (main() by VQM_SMALL_SCREEN_TEST_MAIN), run on
# a 1024 × 600 screen with fonts at 96 and at 144 dpi, and with the whole interface scaled by 1.5 on
# each screen SCALED names; each run within the time limit.
function(vqm_add_fit_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;SCALED" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VQM_QTEST_TIMEOUT})
  endif()
  _vqm_qtest_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} vqm_windowfit)
  foreach(dpi 96 144)
    _vqm_add_qtest_run(${name}_${dpi}dpi ${name} ${ARG_TIMEOUT} "VQM_TEST_DPI=${dpi}")
  endforeach()
  foreach(screen IN LISTS ARG_SCALED)
    _vqm_add_qtest_run(${name}_${screen}_x1.5 ${name} ${ARG_TIMEOUT} "VQM_TEST_SCREEN=${screen}" "QT_SCALE_FACTOR=1.5")
  endforeach()
endfunction()
