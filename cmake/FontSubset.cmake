# The text font cut down to the characters our texts can show (scripts/font-characters.py):
# about 0.35 MB a face where the whole collections are 40 MB. The browser build carries these;
# the desktop build makes them for the test that every text's characters are in them.
set(ZINTARO_FONTTOOLS_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python with fontTools (Debian's python3-fonttools)")
set(ZINTARO_TEXT_FONTS
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  CACHE STRING "The text font's collections the subsets are cut from")
set(ZINTARO_FONT_SUBSET_DIR "${CMAKE_BINARY_DIR}/font-subset")
execute_process(COMMAND ${ZINTARO_FONTTOOLS_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE zintaro_no_fonttools
  OUTPUT_QUIET ERROR_QUIET)
if(zintaro_no_fonttools)
  message(FATAL_ERROR "${ZINTARO_FONTTOOLS_PYTHON} has no fontTools, which cuts the text font down for the browser "
    "(Debian: sudo apt-get install python3-fonttools, or ./scripts/install-deps.sh; another Python: -DZINTARO_FONTTOOLS_PYTHON=...)")
endif()

file(GLOB_RECURSE zintaro_text_sources CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h" "${PROJECT_SOURCE_DIR}/src/*.in"
  "${PROJECT_SOURCE_DIR}/src/*.options" "${PROJECT_SOURCE_DIR}/assets/wordsearch/*")
set(zintaro_characters "${ZINTARO_FONT_SUBSET_DIR}/characters.txt")
add_custom_command(OUTPUT "${zintaro_characters}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZINTARO_FONT_SUBSET_DIR}"
  COMMAND ${ZINTARO_FONTTOOLS_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/font-characters.py" "${PROJECT_SOURCE_DIR}"
          > "${zintaro_characters}"
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/font-characters.py" ${zintaro_text_sources}
  COMMENT "Collecting the characters of the texts" VERBATIM)
set(ZINTARO_FONT_SUBSETS)
foreach(font IN LISTS ZINTARO_TEXT_FONTS)
  get_filename_component(name "${font}" NAME) # the file name the font lookup asks for
  set(out "${ZINTARO_FONT_SUBSET_DIR}/${name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${ZINTARO_FONTTOOLS_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/subset-font.py" "${font}" "${zintaro_characters}" "${out}"
    DEPENDS "${PROJECT_SOURCE_DIR}/scripts/subset-font.py" "${zintaro_characters}" "${font}"
    COMMENT "Cutting ${name} down to the texts' characters" VERBATIM)
  list(APPEND ZINTARO_FONT_SUBSETS "${out}")
endforeach()
add_custom_target(zintaro_font_subset ALL DEPENDS ${ZINTARO_FONT_SUBSETS})
