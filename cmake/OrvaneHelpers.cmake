# orv_add_gtest(NAME <name> SOURCES <files...> LIBS <libs...> [GUI])
# A GoogleTest executable registered with CTest. GUI tests get the label
# "gui" so the test command can run them under Xvfb.
function(orv_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    ORV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  if(T_GUI)
    # A dialog left waiting for a click must fail the test, not hang the run.
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${T_NAME}." PROPERTIES LABELS gui TIMEOUT 120)
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${T_NAME}.")
  endif()
endfunction()

# orv_add_fuzz_target(NAME <name> SOURCE <file> LIBS <libs...> CORPUS <dir>)
# The source defines LLVMFuzzerTestOneInput. With ORV_LIBFUZZER (clang) it
# becomes a real fuzzer; otherwise it is linked with a replay driver and its
# seed corpus runs as an ordinary test.
function(orv_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;SOURCE;CORPUS" "LIBS" ${ARGN})
  if(ORV_LIBFUZZER)
    add_executable(${F_NAME} ${F_SOURCE})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  else()
    add_executable(${F_NAME} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz_replay_main.cpp)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    add_test(NAME ${F_NAME}_corpus COMMAND ${F_NAME} ${F_CORPUS})
  endif()
endfunction()

# orv_glob_tests(AREA <area> LIBS <libs...> [GUI])
# Every <name>_test.cpp in the calling folder becomes the executable
# <area>_<name>_test; every fuzz/<name>_fuzz.cpp becomes a fuzz target
# <area>_<name>_fuzz whose seed corpus is fuzz/corpus/<name>/.
function(orv_glob_tests)
  cmake_parse_arguments(G "GUI" "AREA" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(G_GUI)
      orv_add_gtest(NAME ${G_AREA}_${name} SOURCES ${src} LIBS ${G_LIBS} GUI)
    else()
      orv_add_gtest(NAME ${G_AREA}_${name} SOURCES ${src} LIBS ${G_LIBS})
    endif()
  endforeach()
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(src ${fuzzers})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" base ${name})
    orv_add_fuzz_target(NAME ${G_AREA}_${name} SOURCE ${src} LIBS ${G_LIBS}
                        CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${base})
  endforeach()
endfunction()
