# Compresses a file as Debian wants its documents: gzip at its best compression, without the
# file's name or time in the header, so that the same text gives the same bytes. (CMake's own
# gzip writes the time of the build into the header.)
find_program(SUITE_GZIP gzip REQUIRED)

function(compress_with_gzip source target)
  execute_process(COMMAND ${SUITE_GZIP} -9 -n -c ${source} OUTPUT_FILE ${target}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()
