# Compiles a mistake and checks that the compiler's message is short: at most
# MOST_LINES lines, matching MESSAGE (a regular expression).
#   cmake "-DCOMPILE=<compiler and flags>" -DMOST_LINES=10 -DMESSAGE=... -P short_message.cmake
separate_arguments(compile NATIVE_COMMAND "${COMPILE}")
execute_process(COMMAND ${compile} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the mistake compiled")
endif()
string(REGEX MATCHALL "\n" newlines "${output}")
list(LENGTH newlines lines)
if(lines GREATER MOST_LINES)
  message(FATAL_ERROR "${lines} lines, more than ${MOST_LINES}:\n${output}")
endif()
if(NOT output MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the message does not match '${MESSAGE}':\n${output}")
endif()
