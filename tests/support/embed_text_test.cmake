# cmake/embed_text.cmake keeps a file's bytes (quotes, backslashes, `;`,
# blank lines, the last line break) and leaves out exactly the lines that are
# only a ShellCheck directive; it refuses a text that would end its string.
#
#   cmake -DEMBED=cmake/embed_text.cmake -DWORK_DIR=DIR -P embed_text_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(kept "a() {\n  local q=\"'\" bs='\\\\' x=\${y//;/,}\n\n  echo \"$x\" # shellcheck disable=SC2086 (kept: after a command)\n}\n")
set(given "a() {\n  # shellcheck disable=SC2034 # a reason\n  local q=\"'\" bs='\\\\' x=\${y//;/,}\n\n  echo \"$x\" # shellcheck disable=SC2086 (kept: after a command)\n\t# shellcheck disable=SC1003\n}\n")
file(WRITE "${WORK_DIR}/script.bash" "${given}")
execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${WORK_DIR}/script.bash -DOUTPUT=${WORK_DIR}/script.hpp -DNAME=script
                        -P ${EMBED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "embedding failed: ${status}")
endif()
file(READ "${WORK_DIR}/script.hpp" header)
string(FIND "${header}" "inline constexpr std::string_view script = R\"VESK_TEXT(${kept})VESK_TEXT\";" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the header does not hold the text less its directive lines:\n${header}")
endif()

file(WRITE "${WORK_DIR}/clash.bash" "echo ')VESK_TEXT\"'\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${WORK_DIR}/clash.bash -DOUTPUT=${WORK_DIR}/clash.hpp -DNAME=clash
                        -P ${EMBED} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0 OR EXISTS "${WORK_DIR}/clash.hpp")
  message(FATAL_ERROR "a text holding the string's end was embedded")
endif()
