# Build helpers: one static library per source directory, one test binary per
# test directory, and a single precompiled header shared by all of them.

set(QV_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
  <QtCore/QDateTime> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QObject>
  <QtCore/QByteArray> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtSql/QSqlDatabase>
  <QtSql/QSqlQuery> <memory> <string> <vector> <functional> <stdexcept> <optional>)

# Every library and test links the same Qt modules, so one precompiled header
# can be reused everywhere.
set(QV_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)

add_library(qv_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(qv_pch PUBLIC ${QV_QT_LIBS})
target_precompile_headers(qv_pch PRIVATE ${QV_PCH_HEADERS})
set_target_properties(qv_pch PROPERTIES AUTOMOC OFF)

function(qv_apply_pch target)
  target_precompile_headers(${target} REUSE_FROM qv_pch)
  # AUTOMOC's mocs_compilation.cpp is an empty file while no class of the
  # target needs moc, yet loading the precompiled header (with its debug
  # information) into it costs seconds per target: about 4 minutes of CPU over
  # a clean build.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Unity builds compile a library's or test's sources a batch at a time: the Qt,
# gtest and standard headers are then parsed once per batch instead of once per
# file, which more than halves the CPU time of a clean build.  A batch costs
# some 5 to 7 seconds on top of about 1 to 2 seconds per source, so batches of
# 12 keep most of the gain (16 would save another 3 to 4 per cent) while one
# edited file still rebuilds in well under half a minute.  A developer who
# edits one file over and over may prefer -DQV_UNITY=OFF (one object per file).
option(QV_UNITY "Compile each library and test binary in batches of sources" ON)
set(QV_UNITY_BATCH 12 CACHE STRING "Sources per batch in a unity build")

function(qv_apply_unity target)
  if(QV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
    # GCC takes the batched sources for headers and then warns about every
    # test fixture kept in an anonymous namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# qv_library(<name> [WINDOWS] [SUBDIRS dirs...] [DEPS libs...] [USES libs...]) builds
# every .cpp of the current directory and of the subfolders named (a window
# family's folder without a library of its own).  DEPS are linked; USES are
# window libraries whose headers this one includes but does not link: they
# register their windows from static initializers, so whoever links the
# windows (the program, the tests) takes them whole, and one link may not
# take an archive whole twice.  scripts/check-layers holds every library to
# what it declares here.  WINDOWS declares a window library: the program and
# the tests that take the windows (qv_link_windows) link every library so
# declared, none listed by hand.
function(qv_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SUBDIRS;DEPS;USES" ${ARGN})
  if(ARG_WINDOWS)
    set_property(GLOBAL APPEND PROPERTY QV_WINDOW_LIBRARIES ${name})
  endif()
  set(_src)
  set(_hdr)
  foreach(_d . ${ARG_SUBDIRS})
    file(GLOB _s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/*.cpp)
    file(GLOB _h CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/*.h)
    list(APPEND _src ${_s})
    list(APPEND _hdr ${_h})
  endforeach()
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${QV_QT_LIBS} ${ARG_DEPS})
  # A used library's generated headers must exist before this one compiles.
  if(ARG_USES)
    add_dependencies(${name} ${ARG_USES})
  endif()
  qv_apply_pch(${name})
  qv_apply_unity(${name})
endfunction()

# QV_TEST_BATCH (on in the build .ci/run makes): each test binary runs its
# cases in a few processes, one ctest entry per shard of the binary and engine
# (gtest's GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX deal the cases out in turn),
# instead of one process and one ctest entry per case.  Starting a test
# process (the libraries, fonts, the application object) costs about a fifth
# of a second of CPU, some 3,000 times over a run, and listing the cases at
# the start of ctest half a minute more.  A failure still names its case in
# the shard's output.  Off, a developer's ctest lists every case on its own.
option(QV_TEST_BATCH "Run each test binary's cases in a few processes (shards) instead of one per case" OFF)
# Cases per shard: enough to spread the start-up over many cases, few enough
# that a long binary splits into shards that keep every core busy to the end.
set(QV_TEST_BATCH_CASES 16 CACHE STRING "Cases per shard when QV_TEST_BATCH is on")

# Links every window library declared so far (src/ is read before app/ and
# tests/), each whole: its windows register themselves from static
# initializers nothing else refers to.
function(qv_link_windows target)
  get_property(_libs GLOBAL PROPERTY QV_WINDOW_LIBRARIES)
  foreach(_l ${_libs})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_l}>")
  endforeach()
endfunction()

# qv_test(<name> LIBS libs... [STORAGE] [WINDOWS] [CASES_PER_SHARD n]) builds every .cpp of the current test
# directory into one binary.  CASES_PER_SHARD sets a smaller shard for a
# binary whose cases each take far longer than most (QV_TEST_BATCH).  STORAGE tests run once on SQLite and once more on
# PostgreSQL (they skip themselves when no server was started); a build that
# names QV_TEST_PG_DIRS (folders below tests/) lists the PostgreSQL copies of
# those folders only.  WINDOWS links every declared window library whole, as
# the program does (LIBS then names none of them whole).
function(qv_test name)
  cmake_parse_arguments(ARG "STORAGE;WINDOWS" "CASES_PER_SHARD" "LIBS;SOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qv_testsupport GTest::gtest GTest::gmock)
  if(ARG_WINDOWS)
    qv_link_windows(${name})
  endif()
  qv_apply_pch(${name})
  qv_apply_unity(${name})
  # Each variable goes in its own ENVIRONMENT entry: a list value would be cut
  # at its semicolons on the way through test discovery.
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}"
                                             QV_BINARY_DIR_DEFAULT="${PROJECT_BINARY_DIR}")
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  set(_pg OFF)
  if(ARG_STORAGE AND (NOT QV_TEST_PG_DIRS OR _rel IN_LIST QV_TEST_PG_DIRS))
    set(_pg ON)
  endif()
  if(QV_TEST_BATCH)
    # The shards, named like test_factura:2/6 and test_factura:2/6.pg, are
    # written when the binary is built, from the cases it lists
    # (cmake/QvTestShards.cmake); a binary not built shows as a failing entry.
    set(_shards ${CMAKE_CURRENT_BINARY_DIR}/${name}_shards.cmake)
    set(_per ${QV_TEST_BATCH_CASES})
    if(ARG_CASES_PER_SHARD)
      set(_per ${ARG_CASES_PER_SHARD})
    endif()
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D BIN=$<TARGET_FILE:${name}> -D NAME=${name} -D OUT=${_shards} -D PG=${_pg}
              -D CASES=${_per} -D USUAL=${QV_TEST_BATCH_CASES} -P ${PROJECT_SOURCE_DIR}/cmake/QvTestShards.cmake
      BYPRODUCTS ${_shards} VERBATIM)
    set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(WRITE ${_include} "if(EXISTS [==[${_shards}]==])\n  include([==[${_shards}]==])\n"
                           "else()\n  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
    return()
  endif()
  # A sanitized binary on a busy machine takes more than the default five
  # seconds to list its tests.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QV_TEST_ENGINE=sqlite" LABELS sqlite)
  if(_pg)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_SUFFIX .pg
      PROPERTIES ENVIRONMENT "QV_TEST_ENGINE=pg" LABELS pg)
  endif()
endfunction()
