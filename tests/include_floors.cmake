# Reads every #include of src/, tools/, tests/ and bench/ and fails on one that points up the
# floors, or sideways between the shell and tools/sim, or on a Qt header below src/app/.
#
# The core: platform (1) < field (2) < balls (3) < players (4) < match (5). On it the shell's
# rooms: desktop (6) < looks (7) < paint (8) < field_view (9) < windows (10) < the start-up at
# src/app/ itself (11), beside tools/sim (11), which uses none of the shell.
#
#   cmake -DROOT=<source directory> -P tests/include_floors.cmake

cmake_minimum_required(VERSION 3.25)

set(floors platform field balls players match)
set(rooms desktop looks paint field_view windows)

# The floor of a file by its place under ROOT, and the name of that floor; 12 for what stands on
# all of them (the tests, the benchmarks, tools/art, the simulator's drawing of the heatmap and
# the movie).
function(floor_of path out_floor out_name)
  list(LENGTH floors core_floors)
  list(LENGTH rooms shell_rooms)
  math(EXPR start_up "${core_floors} + ${shell_rooms} + 1")
  if(path MATCHES "^src/app/([a-z_]+)/")
    list(FIND rooms ${CMAKE_MATCH_1} index)
    if(index GREATER_EQUAL 0)
      math(EXPR floor "${core_floors} + ${index} + 1")
      set(${out_floor} ${floor} PARENT_SCOPE)
      set(${out_name} app/${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  elseif(path MATCHES "^src/app/[^/]+$")
    set(${out_floor} ${start_up} PARENT_SCOPE)
    set(${out_name} app PARENT_SCOPE)
    return()
  elseif(path MATCHES "^src/([a-z]+)/")
    list(FIND floors ${CMAKE_MATCH_1} index)
    if(index GREATER_EQUAL 0)
      math(EXPR floor "${index} + 1")
      set(${out_floor} ${floor} PARENT_SCOPE)
      set(${out_name} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  elseif(path MATCHES "^tools/sim/(heatmap\\.cpp|movie\\.cpp|field_picture\\.(h|cpp))$")
    # The heatmap's and the movie's drawing, targets of their own, paint the field with the
    # shell's widgets; the simulator sees only their headers.
    math(EXPR floor "${start_up} + 1")
    set(${out_floor} ${floor} PARENT_SCOPE)
    set(${out_name} "the simulator's drawing" PARENT_SCOPE)
    return()
  elseif(path MATCHES "^tools/sim/")
    set(${out_floor} ${start_up} PARENT_SCOPE)
    set(${out_name} tools/sim PARENT_SCOPE)
    return()
  endif()
  math(EXPR floor "${start_up} + 1")
  set(${out_floor} ${floor} PARENT_SCOPE)
  set(${out_name} "" PARENT_SCOPE)
endfunction()

set(sources)
foreach(dir src tools tests bench)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  list(APPEND sources ${found})
endforeach()

set(faults)
foreach(source IN LISTS sources)
  floor_of(${source} from from_name)
  get_filename_component(source_dir ${source} DIRECTORY)
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*).*" "\\1;\\2" include "${line}")
    list(GET include 0 bracket)
    list(GET include 1 header)
    if(bracket STREQUAL "<")
      if(from_name IN_LIST floors AND header MATCHES "^Q")
        list(APPEND faults "${source}: <${header}> is Qt's, and ${from_name} is below src/app/")
      endif()
      continue()
    endif()
    # A header beside the source, or one under src/ (where the generated ones are too).
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${ROOT}/${source_dir} NORMALIZE
               OUTPUT_VARIABLE beside)
    if(EXISTS ${beside})
      file(RELATIVE_PATH target ${ROOT} ${beside})
    else()
      cmake_path(SET target NORMALIZE "src/${header}")
    endif()
    floor_of(${target} to to_name)
    # The simulator and the shell stand side by side: neither includes the other.
    set(sideways FALSE)
    if((from_name STREQUAL "tools/sim" AND to_name MATCHES "^app") OR
       (from_name MATCHES "^app" AND to_name STREQUAL "tools/sim"))
      set(sideways TRUE)
    endif()
    if(to GREATER from OR sideways)
      list(APPEND faults "${source}: \"${header}\" (${target}) is not on the floor of ${from_name} or below")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the floors:\n  ${text}")
endif()
message(STATUS "${checked} files, every include points down the floors")
