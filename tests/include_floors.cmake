# Reads every #include of src/, tools/, tests/ and bench/ and fails on one that points up the
# floors, platform (1) < field (2) < balls (3) < players (4) < match (5) < app and tools/sim (6),
# or sideways between app and tools/sim, or on a Qt header below src/app/.
#
#   cmake -DROOT=<source directory> -P tests/include_floors.cmake

set(floors platform field balls players match)

# The floor of a file by its place under ROOT: 1 to 5 for the core's folders, 6 for src/app and
# tools/sim, 7 for what stands on all of them (the tests, the benchmarks, tools/art, the
# simulator's drawing of the heatmap and the movie).
function(floor_of path out_floor out_name)
  if(path MATCHES "^src/([a-z]+)/")
    list(FIND floors ${CMAKE_MATCH_1} index)
    if(index GREATER_EQUAL 0)
      math(EXPR floor "${index} + 1")
      set(${out_floor} ${floor} PARENT_SCOPE)
      set(${out_name} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    elseif(CMAKE_MATCH_1 STREQUAL "app")
      set(${out_floor} 6 PARENT_SCOPE)
      set(${out_name} app PARENT_SCOPE)
      return()
    endif()
  elseif(path MATCHES "^tools/sim/(heatmap\\.cpp|movie\\.cpp|field_picture\\.(h|cpp))$")
    # The heatmap's and the movie's drawing, targets of their own, paint the field with the
    # shell's widgets; the simulator sees only their headers.
    set(${out_floor} 7 PARENT_SCOPE)
    set(${out_name} "the simulator's drawing" PARENT_SCOPE)
    return()
  elseif(path MATCHES "^tools/sim/")
    set(${out_floor} 6 PARENT_SCOPE)
    set(${out_name} tools/sim PARENT_SCOPE)
    return()
  endif()
  set(${out_floor} 7 PARENT_SCOPE)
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
      if(from LESS 6 AND header MATCHES "^Q")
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
    if(to GREATER from OR (to EQUAL 6 AND from EQUAL 6 AND NOT to_name STREQUAL from_name))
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
