# Fails when PROGRAM sets up the C++ standard streams: a translation unit that includes
# <iostream> makes the program call std::ios_base::Init's constructor at start-up.
#
#   cmake -DNM=<nm> -DPROGRAM=<program> -P tests/app/no_cxx_streams.cmake

execute_process(COMMAND ${NM} --dynamic --undefined-only ${PROGRAM}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
if(symbols MATCHES "_ZNSt8ios_base4InitC[12]Ev")
  message(FATAL_ERROR "${PROGRAM} sets up the C++ streams: some source of it includes <iostream>")
endif()
