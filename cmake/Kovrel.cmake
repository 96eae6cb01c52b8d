# Build helpers shared by every folder.
#
# A component is a static, position-independent library made of every
# source below its folder. Components are compiled once and used twice:
# whole into the shared libraries (libkovrel_platform.so, libkovrel.so)
# and directly by the unit tests, so a test never waits for an unrelated
# folder to build.

set(KOVREL_WARNINGS -Wall -Wextra -Werror -Wno-deprecated-declarations)

# Qt's headers dominate compile time: precompile the common ones once per
# target (cmake/pch.h).
function(kovrel_precompile target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  if(CCACHE_PROGRAM)
    # Lets ccache cache the files that use the precompiled header.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

function(kovrel_add_component name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c ${ARG_DIR}/*.h ${ARG_DIR}/*.ui ${ARG_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs MATCHES "\\.(cpp|c)(;|$)")
    # A folder that has only headers so far still makes a library.
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp)
    file(WRITE ${anchor} "// ${name} has no sources yet.\n")
    list(APPEND srcs ${anchor})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
  target_compile_options(${name} PRIVATE ${KOVREL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kovrel_precompile(${name})
  # Moc and uic need only the sources, not the dependencies built first.
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${ARG_DIR} AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()

# Links static components whole into a shared library.
# Archives are named by path so that their own dependencies, linked
# normally afterwards, add nothing twice.
function(kovrel_link_whole target)
  set(items -Wl,--whole-archive)
  foreach(c IN LISTS ARGN)
    list(APPEND items $<TARGET_FILE:${c}>)
    add_dependencies(${target} ${c})
  endforeach()
  list(APPEND items -Wl,--no-whole-archive)
  target_link_libraries(${target} PRIVATE ${items})
  foreach(c IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${c},INTERFACE_LINK_LIBRARIES>)
  endforeach()
endfunction()

# One test program per test folder; each test case runs as its own ctest
# test so that ctest -j spreads them over the cores.
function(kovrel_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  # A sub-folder with a CMakeLists.txt of its own holds another program.
  file(GLOB_RECURSE nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS nested)
    get_filename_component(folder ${list} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_executable(${name} ${srcs})
  foreach(src IN LISTS srcs)
    file(STRINGS ${src} uses REGEX "KOVREL_(SOURCE|BIN)_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS ${KOVREL_TEST_PATHS})
    endif()
  endforeach()
  target_compile_options(${name} PRIVATE ${KOVREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE kv_testmain ${ARG_DEPS})
  kovrel_precompile(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_TIMEOUT 60)
  add_dependencies(kovrel_tests ${name})
endfunction()

# A component of the module itself (src/entry, src/services, ...). It
# links the shared platform library, never the platform's static
# components, so the module, the host and the sibling libraries share one
# copy of the platform. A folder without sources yet adds nothing.
function(kovrel_add_module_component name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE probe CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT probe)
    return()
  endif()
  kovrel_add_component(${name} DEPS kovrel_platform ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KOVREL_MODULE_COMPONENTS ${name})
endfunction()

# One benchmark program per bench folder.
function(kovrel_add_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Built only by scripts/bench (target kovrel_bench), never by the test command.
  add_executable(${name} EXCLUDE_FROM_ALL ${srcs})
  target_compile_options(${name} PRIVATE ${KOVREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
  add_dependencies(kovrel_bench ${name})
endfunction()
