# Compiles one-line sources of a layer against that layer's include view, as the layer's own
# sources are compiled: a header of the layer or below must compile, a header above must not.
# Run with -DCOMPILER=... -DVIEWS=<build>/engine-views -DWORK=<scratch folder>.
file(MAKE_DIRECTORY ${WORK})

# layer|header|expected ("ok" compiles, "refused" must fail for want of the header)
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

set(failures 0)
set(n 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" case "${entry}")
  list(GET case 0 layer)
  list(GET case 1 header)
  list(GET case 2 expected)
  math(EXPR n "${n} + 1")
  set(source ${WORK}/probe${n}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${VIEWS}/${layer} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${layer} cannot include ${header}, which it may:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    # GCC says "HEADER: No such file or directory", clang "'HEADER' file not found".
    string(FIND "${err}" "${header}: No such file" gccMissing)
    string(FIND "${err}" "'${header}' file not found" clangMissing)
    if(result EQUAL 0 OR (gccMissing EQUAL -1 AND clangMissing EQUAL -1))
      message(SEND_ERROR "${layer} including ${header} (a layer above it) should not compile:\n${err}")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "${layer}: #include \"${header}\" is refused")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} include checks went wrong")
endif()
