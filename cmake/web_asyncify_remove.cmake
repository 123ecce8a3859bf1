# Run as: cmake -DNM=<emnm> -DOUTPUT=<file> -DLIBRARIES=<a.a;b.a;...> -P web_asyncify_remove.cmake
# Writes every function the C libraries of the web build define (their static ones too),
# one a line, for ASYNCIFY_REMOVE, each as a pattern NAME* (a static name that two files
# use comes out of the link with a suffix, and a pattern is not warned about when the link
# left its function out): zlib, libpng, FreeType, libsndfile with its codecs and
# libsoxr never wait, and none of them calls back into code of ours that does (their
# callbacks read memory), so their functions need no unwinding code. The file is rewritten
# only when it changes.
set(names "")
foreach(library ${LIBRARIES})
  execute_process(COMMAND "${NM}" --defined-only "${library}"
                  OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${library}")
  endif()
  string(REGEX MATCHALL "[0-9a-fA-F]+ [Tt] [A-Za-z_][A-Za-z0-9_]*" symbols "${listing}")
  foreach(symbol ${symbols})
    string(REGEX REPLACE "^[0-9a-fA-F]+ [Tt] " "" name "${symbol}")
    list(APPEND names "${name}*")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no functions in ${LIBRARIES}")
endif()
list(JOIN names "\n" text)
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}\n")
