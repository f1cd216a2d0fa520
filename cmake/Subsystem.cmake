# zp_subsystem(<name> [DEPS <libs...>] [EXCLUDE <files...>] [SUBDIRS <folders...>])
# Builds every *.cpp of the calling folder and of the sub-folders it names, except *_test.cpp and
# *_main.cpp, into the static library <name>, and every *_test.cpp into the test executable
# <name>_tests. Each test case is registered with CTest as "<folder>.<Suite>.<Case>" and labelled
# with the folder's name, so `ctest -L <folder>` or `ctest -R <folder>\.` runs one part.
function(zp_subsystem name)
  cmake_parse_arguments(ZP "" "" "DEPS;EXCLUDE;SUBDIRS" ${ARGN})
  # A subsystem's sources are its folder's .cpp files and those of the sub-folders it names.
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ZP_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  list(FILTER srcs EXCLUDE REGEX "(_test|_main)\\.cpp$")
  foreach(x ${ZP_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ZP_DEPS})
  if(BUILD_TESTING)
    list(TRANSFORM globs REPLACE "\\*\\.cpp$" "*_test.cpp" OUTPUT_VARIABLE testglobs)
    file(GLOB tests CONFIGURE_DEPENDS ${testglobs})
    if(tests)
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE ${name} testsupport GTest::gtest GTest::gtest_main)
      # g++ 12 reports false -Wrestrict / -Wmaybe-uninitialized inside libstdc++'s string
      # concatenation when the tests are optimised (Release); the libraries keep both warnings.
      target_compile_options(${name}_tests PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
      get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
      gtest_discover_tests(${name}_tests
        TEST_PREFIX "${folder}."
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${folder}
                   ENVIRONMENT "ZP_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZP_BINARY_DIR=${PROJECT_BINARY_DIR}")
    endif()
  endif()
endfunction()
