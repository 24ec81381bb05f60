# Each core subsystem is one static library built from every .cpp file of its folder.
# Platform files are named *_posix.cpp or *_win32.cpp (tests *_posix_test.cpp) and only the
# ones of the target platform are compiled. Dependencies are given explicitly and only point down the layers.
function(lumo_platform_filter out_var)
  set(result)
  foreach(f IN LISTS ARGN)
    if(WIN32 AND f MATCHES "_posix(_test)?\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND f MATCHES "_win32(_test)?\\.cpp$")
      continue()
    endif()
    list(APPEND result "${f}")
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

# lumo_core_library(<subsystem> [DEPS lib...])
function(lumo_core_library sub)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
  lumo_platform_filter(srcs ${srcs})
  set(target lumo_${sub})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(lumo::${sub} ALIAS ${target})
endfunction()

# lumo_test(<name> <folder> [TIMEOUT seconds] [DEPS lib...]): one GoogleTest program per test
# folder. The time-out only catches a hung case (300 s unless given); it is no speed target.
function(lumo_test name folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${folder}/*.cpp")
  lumo_platform_filter(srcs ${srcs})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_compile_definitions(${name} PRIVATE
    LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# The program reads its data files (setpoint description files) from its own folder:
# copy them beside a program target after every build.
file(GLOB LUMO_DESCRIPTION_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/descriptions/*.csv")
function(lumo_copy_data_beside target)
  if(LUMO_DESCRIPTION_FILES)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LUMO_DESCRIPTION_FILES} "$<TARGET_FILE_DIR:${target}>"
      VERBATIM)
  endif()
endfunction()
