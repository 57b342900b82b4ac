# Run after a test binary is built (QV_TEST_BATCH): lists its cases as the
# binary itself has them, a parameterised case once per parameter, and writes
# the ctest entries of its shards to OUT, one set per engine.
#   cmake -D BIN=<binary> -D NAME=<name> -D OUT=<file> -D PG=ON|OFF -D CASES=<per shard>
#         -D USUAL=<cases of a usual shard> -P QvTestShards.cmake
# Counting the definitions in the sources instead counted a parameterised
# case once, so that a binary of a few cases over every window ran as one
# shard far longer than any other.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{QT_QPA_PLATFORM} "offscreen")
execute_process(COMMAND ${BIN} --gtest_list_tests OUTPUT_VARIABLE _out RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: no se pudieron listar sus casos (${_rc}): ${_err}")
endif()
string(REPLACE ";" "," _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_cases 0)
foreach(_l IN LISTS _lines)
  # A case is indented under its suite; a disabled one does not run.
  if(_l MATCHES "^  [^ ]" AND NOT _l MATCHES "^  DISABLED_")
    math(EXPR _cases "${_cases} + 1")
  endif()
endforeach()
math(EXPR _n "(${_cases} + ${CASES} - 1) / ${CASES}")
if(_n LESS 1)
  set(_n 1)
endif()
math(EXPR _last "${_n} - 1")
set(_text "")
set(_engines sqlite)
if(PG)
  list(APPEND _engines pg)
endif()
foreach(_engine IN LISTS _engines)
  # A database test on PostgreSQL takes about twice its SQLite time; ctest
  # starts the costliest entries first while it has no times of its own.  A
  # binary given smaller shards has cases that much longer, so its shard
  # counts as a usual one of as many cases would (the window tests' shards,
  # three cases each, start first and not last).
  set(_suffix "")
  math(EXPR _cost "(${_cases} + ${_n} - 1) / ${_n} * ${USUAL} / ${CASES}")
  if(_engine STREQUAL "pg")
    set(_suffix ".pg")
    math(EXPR _cost "${_cost} * 2")
  endif()
  foreach(_i RANGE ${_last})
    math(EXPR _k "${_i} + 1")
    set(_t "${NAME}:${_k}/${_n}${_suffix}")
    string(APPEND _text "add_test([==[${_t}]==] [==[${BIN}]==])\n"
                        "set_tests_properties([==[${_t}]==] PROPERTIES ENVIRONMENT [==[QV_TEST_ENGINE=${_engine};GTEST_TOTAL_SHARDS=${_n};GTEST_SHARD_INDEX=${_i}]==] LABELS ${_engine} COST ${_cost})\n")
  endforeach()
endforeach()
file(WRITE ${OUT} "${_text}")
