# Run at build time (cmake -P) with SOURCE_DIR set: the engine and the game
# may not include a platform library's header, whatever path spelling gets
# past the include directories (SDL2/SDL.h is in the system's own folder).
set(platform_headers "SDL|fontconfig/|cairo|vorbis/|lame/|mpg123")
set(offenders)
foreach(layer engine game)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${platform_headers})")
    if(lines)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      list(APPEND offenders "${shown}: ${lines}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "platform headers belong to desktop/ and tools/, not to the engine or the game:\n  ${listed}")
endif()
