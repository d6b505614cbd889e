# One static library per source folder, so the include arrows between folders are the link graph.
function(decant_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(EMSCRIPTEN)
    # EM_ASM's JavaScript names its arguments $0, $1, ...
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false array-bounds errors inside libstdc++ red-black trees at -O2.
    target_compile_options(${target} PRIVATE -Wno-array-bounds)
  endif()
  if(DECANT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# decant_library(NAME FOLDER [RECURSE] DEPS ...): the sources of src/FOLDER.
function(decant_library name folder)
  cmake_parse_arguments(arg "RECURSE" "" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(arg_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  if(NOT sources)
    # A folder not written yet still gets its library, so the link graph stays whole.
    set(sources ${PROJECT_BINARY_DIR}/generated/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  decant_warnings(${name})
endfunction()

# decant_test(NAME FOLDER DEPS ...): one test executable for the tests of tests/FOLDER.
function(decant_test name folder)
  cmake_parse_arguments(arg "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/env/test_environment.cpp)
  target_compile_definitions(${name} PRIVATE DECANT_TEST_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets"
    DECANT_SRC_DIR="${PROJECT_SOURCE_DIR}/src")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_DEPS} decant_testsupport GTest::gmock GTest::gtest_main)
  decant_warnings(${name})
  # Tests that draw text read the fonts from the build's asset folder.
  add_dependencies(${name} decant_assets)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
