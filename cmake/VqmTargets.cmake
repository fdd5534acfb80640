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

# vqm_add_gtest(<name> SOURCES ... LIBS ...): a GoogleTest executable registered with CTest,
# one CTest entry per test case.
function(vqm_add_gtest name)
  find_package(GTest REQUIRED)
  _vqm_test_executable(${name} ${ARGN} LIBS GTest::gtest GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ${VQM_TEST_ENVIRONMENT})
endfunction()

# vqm_add_qtest(<name> SOURCES ... LIBS ... [PARTS <n>]): a Qt Test executable for windows, run
# offscreen. With PARTS, a long table runs as n CTest entries <name>_<k>of<n> beside each other,
# each with VQM_TEST_PART=<k>/<n> (tests/support/TestPart.h says which rows are the part's).
function(vqm_add_qtest name)
  cmake_parse_arguments(ARG "" "PARTS" "SOURCES;LIBS" ${ARGN})
  _vqm_test_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  if(NOT ARG_PARTS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${name} PROPERTIES ${VQM_TEST_ENVIRONMENT})
    return()
  endif()
  foreach(part RANGE 1 ${ARG_PARTS})
    add_test(NAME ${name}_${part}of${ARG_PARTS} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${name}_${part}of${ARG_PARTS} PROPERTIES ${VQM_TEST_ENVIRONMENT})
    set_property(TEST ${name}_${part}of${ARG_PARTS} APPEND PROPERTY ENVIRONMENT "VQM_TEST_PART=${part}/${ARG_PARTS}")
  endforeach()
endfunction()

# One run of a fit test executable, with its own environment.
function(_vqm_add_fit_run name suffix)
  add_test(NAME ${name}_${suffix} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name}_${suffix} PROPERTIES ${VQM_TEST_ENVIRONMENT})
  foreach(variable IN LISTS ARGN)
    set_property(TEST ${name}_${suffix} APPEND PROPERTY ENVIRONMENT "${variable}")
  endforeach()
endfunction()

# vqm_add_fit_qtest(<name> SOURCES ... LIBS ... [SCALED <width>x<height> ...]): a Qt Test executable
# for windows on a small screen (main() by VQM_SMALL_SCREEN_TEST_MAIN), run on a 1024 × 600 screen
# with fonts at 96 and at 144 dpi, and with the whole interface scaled by 1.5 on each screen SCALED
# names.
function(vqm_add_fit_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SCALED" ${ARGN})
  _vqm_test_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} Qt6::Test Qt6::Widgets vqm_windowfit)
  foreach(dpi 96 144)
    _vqm_add_fit_run(${name} ${dpi}dpi "VQM_TEST_DPI=${dpi}")
  endforeach()
  foreach(screen IN LISTS ARG_SCALED)
    _vqm_add_fit_run(${name} ${screen}_x1.5 "VQM_TEST_SCREEN=${screen}" "QT_SCALE_FACTOR=1.5")
  endforeach()
endfunction()
