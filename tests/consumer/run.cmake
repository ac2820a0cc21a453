# Builds the consumer project against vesk and runs it.
#   cmake -DMODE=package|subproject -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=...
#         -DCXX=... [-DCXX_FLAGS=...] [-DTOOLCHAIN=...] [-DEMULATOR="a|b"] -P run.cmake
# TOOLCHAIN and EMULATOR: a cross build (Windows, run under wine).
# package: installs the build tree into a fresh prefix and finds it there.
# subproject: adds the source tree with add_subdirectory.
file(REMOVE_RECURSE ${WORK_DIR})
set(consumer_args -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
if(TOOLCHAIN)
  list(APPEND consumer_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
if(MODE STREQUAL "package")
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(status)
    message(FATAL_ERROR "installing into ${WORK_DIR}/prefix failed")
  endif()
  # What only the Debian packages hold stays out of a plain install.
  file(GLOB_RECURSE debian_only ${WORK_DIR}/prefix/*changelog.Debian.gz ${WORK_DIR}/prefix/*lintian*)
  if(debian_only)
    message(FATAL_ERROR "a plain install wrote Debian-only files: ${debian_only}")
  endif()
  list(APPEND consumer_args -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
  if(TOOLCHAIN)
    # A cross build looks for packages under its system root only; the
    # package's own folder is named instead.
    file(GLOB_RECURSE package_config ${WORK_DIR}/prefix/*/veskConfig.cmake)
    get_filename_component(package_dir "${package_config}" DIRECTORY)
    list(APPEND consumer_args -Dvesk_DIR=${package_dir})
  endif()
else()
  list(APPEND consumer_args -DVESK_SOURCE_DIR=${SOURCE_DIR})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${WORK_DIR}/build ${consumer_args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status)
  message(FATAL_ERROR "configuring the consumer failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build -j2 --target consumer
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status)
  message(FATAL_ERROR "building the consumer failed:\n${out}\n${err}")
endif()

set(consumer ${WORK_DIR}/build/consumer)
if(EXISTS ${consumer}.exe)
  set(consumer ${consumer}.exe)
endif()
execute_process(COMMAND ${EMULATOR} ${consumer} live start doyle --period 60
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")  # the consumer's puts() writes text mode on Windows
set(expected "Live { command: Start { id: \"doyle\", period: Some(60), pulse_psyche: false } }\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the consumer printed '${out}' (status ${status}, stderr '${err}'), expected '${expected}'")
endif()

# An example program, configured and built the same way; its path in `out_var`.
function(build_example folder program out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${folder} -B ${WORK_DIR}/${folder} ${consumer_args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status)
    message(FATAL_ERROR "configuring examples/${folder} failed:\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/${folder} -j2 RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(status)
    message(FATAL_ERROR "building examples/${folder} failed:\n${out}\n${err}")
  endif()
  set(path ${WORK_DIR}/${folder}/${program})
  if(EXISTS ${path}.exe)
    set(path ${path}.exe)
  endif()
  set(${out_var} ${path} PARENT_SCOPE)
endfunction()

# The example program, with a grammar of its own.
build_example(greet greet greet)
execute_process(COMMAND ${EMULATOR} ${greet} shift -3 a -b RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")
set(expected "Greet { verbose: false, command: Some(Shift { by: -3, words: [\"a\", \"-b\"] }) }\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the example printed '${out}' (status ${status}, stderr '${err}'), expected '${expected}'")
endif()
# Its own value types (a fixed set, a double, a type of its own, a list of
# paths), from the installed headers and library.
execute_process(COMMAND ${EMULATOR} ${greet} card a.png --style framed --scale 0.5 --margin 10% RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")
set(expected
    "Greet { verbose: false, command: Some(Card { photos: [\"a.png\"], style: framed, scale: 0.5, margin: Some(10%) }) }\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the example printed '${out}' (status ${status}, stderr '${err}'), expected '${expected}'")
endif()

# The second example, which runs its command line in one call
# (vesk::terminal).
build_example(backup bk bk)
execute_process(COMMAND ${EMULATOR} ${bk} run src -d out -vv --retain 7 4 1 RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(expected "Bk { verbose: 2, color: None, profile: None, command: Run { sources: [\"src\"], dest: \"out\", exclude: [], ")
string(APPEND expected "compress: None, verify: true, window: None, retain: [7, 4, 1], encrypt: false, key: None } }\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the second example printed '${out}' (status ${status}, stderr '${err}'), expected '${expected}'")
endif()

# Without CMake: each layer is a pkg-config module of its own. A program on
# the typed layer (vesk-typed) links none of vesk's grammar; `vesk` is the
# grammar. (A cross build has no pkg-config for its system.)
if(MODE STREQUAL "package" AND NOT TOOLCHAIN)
  file(GLOB_RECURSE typed_module ${WORK_DIR}/prefix/*/vesk-typed.pc)
  get_filename_component(pc_dir "${typed_module}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  # `module|source|program|words|what it prints`
  foreach(pc_case IN ITEMS "vesk-typed|typed.cpp|tally|-n 3 beans --loud|Tally { name: \"beans\", times: Some(3), loud: true }"
                           "vesk|main.cpp|pc-consumer|ask target from|Ring { target: \"target\", from: Some(\"from\") }")
    string(REPLACE "|" ";" pc_case "${pc_case}")
    list(GET pc_case 0 module)
    list(GET pc_case 1 source)
    list(GET pc_case 2 program)
    list(GET pc_case 3 words)
    list(GET pc_case 4 expected)
    execute_process(COMMAND pkg-config --cflags --libs ${module} RESULT_VARIABLE status OUTPUT_VARIABLE flags
                    ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status)
      message(FATAL_ERROR "pkg-config knows no module ${module} in ${pc_dir}: ${err}")
    endif()
    if(module STREQUAL "vesk-typed" AND flags MATCHES "vesk_cli")
      message(FATAL_ERROR "pkg-config's flags for ${module} link vesk's grammar: ${flags}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    execute_process(COMMAND ${CXX} ${cxx_flags} -o ${WORK_DIR}/${program} ${SOURCE_DIR}/tests/consumer/${source} ${flags}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(status)
      message(FATAL_ERROR "building ${source} with pkg-config's flags for ${module} failed:\n${out}\n${err}")
    endif()
    separate_arguments(words UNIX_COMMAND "${words}")
    execute_process(COMMAND ${WORK_DIR}/${program} ${words} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected}\n")
      message(FATAL_ERROR "${program} printed '${out}' (status ${status}, stderr '${err}'), expected '${expected}'")
    endif()
  endforeach()
  # Each library once, in the order a static link needs.
  execute_process(COMMAND pkg-config --libs vesk-terminal OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(libs UNIX_COMMAND "${libs}")
  list(FILTER libs EXCLUDE REGEX "^-L")
  string(JOIN " " libs ${libs})
  if(NOT libs STREQUAL "-lvesk_terminal -lvesk_typed -lvesk_argparse -pthread -lvesk_unicode")
    message(FATAL_ERROR "pkg-config --libs vesk-terminal names '${libs}'")
  endif()
  # Every installed header, included through -I as pkg-config gives it (so
  # not as a system header, whose warnings the compiler would hide), compiles
  # clean under the strict warnings a program may build with.
  file(GLOB_RECURSE headers RELATIVE ${WORK_DIR}/prefix/include ${WORK_DIR}/prefix/include/vesk/*.hpp)
  list(SORT headers)
  set(unit "")
  foreach(header IN LISTS headers)
    string(APPEND unit "#include <${header}>\n")
  endforeach()
  file(WRITE ${WORK_DIR}/every_header.cpp "${unit}int main() {}\n")
  execute_process(COMMAND pkg-config --cflags vesk OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${CXX} ${cxx_flags} ${flags} -Wall -Wextra -Wpedantic -Wshadow -Wsign-conversion -Wconversion
                          -Werror -fsyntax-only ${WORK_DIR}/every_header.cpp
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(LENGTH headers count)
  if(status OR count LESS 40)
    message(FATAL_ERROR "the ${count} installed headers do not compile clean under strict warnings:\n${out}\n${err}")
  endif()
endif()

if(MODE STREQUAL "subproject")
  # A good subproject leaves the parent's cache alone and builds no tests.
  file(STRINGS ${WORK_DIR}/build/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
  if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=")
    message(FATAL_ERROR "vesk set the parent's build type: '${build_type}'")
  endif()
  file(STRINGS ${WORK_DIR}/build/CMakeCache.txt languages REGEX "^CMAKE_C_COMPILER:")
  if(languages)
    message(FATAL_ERROR "vesk enabled C in the parent project")
  endif()
  if(EXISTS ${WORK_DIR}/build/vesk/tests)
    message(FATAL_ERROR "vesk built its tests inside the parent project")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
