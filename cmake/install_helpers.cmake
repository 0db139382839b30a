# How the programs and their pages install, the way Debian's tools would leave them.

# A program installed into DESTINATION for COMPONENT. Installed stripped (cmake --install --strip,
# and every package CPack makes), it also loses the .comment and .note sections, which only say
# which compiler made it, as dh_strip removes them.
function(vantle_install_program target destination component)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination} COMPONENT ${component})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      set(program \"${destination}/$<TARGET_FILE_NAME:${target}>\")
      if(NOT IS_ABSOLUTE \"\${program}\")
        set(program \"\${CMAKE_INSTALL_PREFIX}/\${program}\")
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()

# A text file, gzip -9n compressed as Debian keeps man pages and changelogs
# (the same bytes on every build), installed into DESTINATION for COMPONENT under its own name
# or RENAME.gz.
function(vantle_install_compressed file destination component)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "RENAME" "")
  get_filename_component(name ${file} NAME)
  if(NOT arg_RENAME)
    set(arg_RENAME ${name})
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${component}/${arg_RENAME})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND gzip -9 -n -f ${copy}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${component}_${arg_RENAME}_gz ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination} COMPONENT ${component})
endfunction()

# A man page of the build folder, into the section its name ends in ("vantle.6": section 6).
function(vantle_install_man_page page component)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "^.*\\.([1-9])$" "\\1" section ${name})
  vantle_install_compressed(${page} ${CMAKE_INSTALL_MANDIR}/man${section} ${component})
endfunction()
