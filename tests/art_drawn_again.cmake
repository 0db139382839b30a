# The art tool draws the committed GIFs again byte for byte: its GIF writer and its drawing are
# those that made them. The PNGs hold text, whose pixels follow the machine's fonts.
execute_process(COMMAND ${CMAKE_COMMAND} -E rm -rf ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${ART} ${OUT} ${APP_ID}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vantle-art ended with ${status}")
endif()
file(GLOB committed RELATIVE ${ROOT}/art ${ROOT}/art/*.gif)
if(NOT committed)
  message(FATAL_ERROR "no GIF in ${ROOT}/art")
endif()
foreach(name ${committed})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ROOT}/art/${name} ${OUT}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${name} is drawn otherwise than the committed one")
  endif()
endforeach()
