# Compiles one-line sources of a library against that library's include view, as its own
# sources are compiled: a header it may use must compile, any other must not be found.
# Run with -DCOMPILER=... -DVIEWS=<generated probe-views.cmake> -DCASES=engine|games
# -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25) # if(IN_LIST) in script mode
file(MAKE_DIRECTORY ${WORK})
include(${VIEWS})

# view|header|expected ("ok" compiles, "refused" must fail for want of the header). A view is
# an engine layer, "shell", "games/common" or "games/<game>".
if(CASES STREQUAL "engine")
  set(cases
    "core|engine/core/GameObject.h|ok"
    "core|engine/ui/Text.h|refused"
    "gfx|engine/render/DrawList.h|refused"
    "render|engine/gfx/Picture.h|ok"
    "render|engine/ui/Canvas.h|refused"
    "world|engine/ui/Text.h|refused"
    "ui|engine/world/Camera.h|ok"
    "ui|engine/anim/ParticleEmitter.h|refused"
    "ui|engine/Engine.h|refused"
    "audio|engine/ui/Button.h|refused")
elseif(CASES STREQUAL "games")
  set(cases
    "shell|engine/Engine.h|ok"
    "shell|engine/ui/Text.h|ok"
    "shell|shell/GameRegistry.h|ok"
    "shell|games/maze/Maze.h|refused"
    "shell|games/common/StageFit.h|refused"
    "shell|games/GameList.h|refused"
    "games/common|shell/GameScene.h|ok"
    "games/common|games/common/CardSceneParts.h|ok"
    "games/common|games/sudoku/SudokuBoard.h|refused"
    "games/maze|games/maze/MazeScene.h|ok"
    "games/maze|games/common/CardSceneParts.h|ok"
    "games/maze|shell/GameMeters.h|ok"
    "games/maze|engine/Engine.h|ok"
    "games/maze|games/sudoku/SudokuBoard.h|refused"
    "games/maze|games/GameList.h|refused"
    "games/sudoku|games/maze/Maze.h|refused")
else()
  message(FATAL_ERROR "No include cases named '${CASES}'")
endif()

set(failures 0)
set(n 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" case "${entry}")
  list(GET case 0 view)
  list(GET case 1 header)
  list(GET case 2 expected)
  math(EXPR n "${n} + 1")
  if(NOT DEFINED view_${view})
    message(FATAL_ERROR "No include view named '${view}'")
  endif()
  # The compiler's own folders are searched anyway; naming them with -I would reorder them.
  set(flags "")
  foreach(dir IN LISTS view_${view})
    if(NOT dir IN_LIST implicit)
      list(APPEND flags -I${dir})
    endif()
  endforeach()
  set(source ${WORK}/probe${n}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${view} cannot include ${header}, which it may:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    # GCC says "HEADER: No such file or directory", clang "'HEADER' file not found".
    string(FIND "${err}" "${header}: No such file" gccMissing)
    string(FIND "${err}" "'${header}' file not found" clangMissing)
    if(result EQUAL 0 OR (gccMissing EQUAL -1 AND clangMissing EQUAL -1))
      message(SEND_ERROR "${view} including ${header} (outside its include view) should not compile:\n${err}")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "${view}: #include \"${header}\" is refused")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} include checks went wrong")
endif()
