# Run by CPack once it has installed into its staging folder, before it packs: moves the
# program to /usr/games, where Debian keeps games (its files stay in /usr/share/zintaro, which
# it finds as ../share/zintaro from either folder), and strips the notes a package does not
# ship, as Debian's own packages are stripped.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${stage}/bin/${CPACK_ZINTARO_PROGRAM}")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "DebianLayout: ${program} was not installed")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${program}" "${stage}/games/${CPACK_ZINTARO_PROGRAM}")
file(GLOB left "${stage}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/bin")
endif()
if(CPACK_ZINTARO_STRIP)
  execute_process(COMMAND "${CPACK_ZINTARO_STRIP}" --remove-section=.comment --remove-section=.note
                          "${stage}/games/${CPACK_ZINTARO_PROGRAM}" COMMAND_ERROR_IS_FATAL ANY)
endif()
