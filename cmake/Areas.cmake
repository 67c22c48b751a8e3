# One static library and one test binary per area, with globbed sources, so that adding a file edits
# no shared list.
#
#   quellmark_area(NAME DIR DEPS dep... [WHOLE_ARCHIVE] [EXCLUDE subdir...] [TEST_DEPS dep...])
#
# builds src/DIR/**.cpp into the static library NAME and, when tests/DIR holds sources, those into the
# test binary NAME_tests, registered with CTest. Headers are included from src/ as "DIR/File.h".
# EXCLUDE leaves out subfolders of DIR that are areas of their own.
#
# WHOLE_ARCHIVE links every object of the library into whatever links NAME, also those that nothing
# calls: the areas whose files register their screens and views with a static registrar, a line that
# runs as the program loads. The library itself is NAME_archive then, and NAME carries it whole.

set(QUELLMARK_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

function(quellmark_area name dir)
  cmake_parse_arguments(AREA "WHOLE_ARCHIVE" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${QUELLMARK_SOURCE_ROOT}/${dir}/*.cpp)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(excluded ${AREA_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${QUELLMARK_SOURCE_ROOT}/${dir}/${excluded}/")
    list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${dir}/${excluded}/")
  endforeach()
  if(sources AND AREA_WHOLE_ARCHIVE)
    add_library(${name}_archive STATIC ${sources})
    target_include_directories(${name}_archive PUBLIC ${QUELLMARK_SOURCE_ROOT})
    target_link_libraries(${name}_archive PUBLIC ${AREA_DEPS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
  elseif(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(AREA_WHOLE_ARCHIVE AND sources)
    # Set up above.
  elseif(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${QUELLMARK_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${AREA_DEPS})
  else()
    target_include_directories(${name} PUBLIC ${QUELLMARK_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${AREA_DEPS})
  endif()

  if(NOT QUELLMARK_TESTS)
    return()
  endif()
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${name} test_support ${AREA_TEST_DEPS} GTest::gtest GTest::gmock)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QUELLMARK_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
  endif()
endfunction()
