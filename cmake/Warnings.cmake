# Project-wide compile flags. Never fast-math: the widgets rely on IEEE NaN and infinities.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -fno-fast-math)
if(ROBOKIT_WERROR)
  add_compile_options(-Werror)
  # GCC 12's optimiser warns of an overlapping copy inside the standard library's own string
  # concatenation ("x" + a temporary string), a pattern used everywhere; GCC 13 no longer does.
  # The warning stays shown, only not fatal, and only where the optimiser runs.
  add_compile_options($<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:-Wno-error=restrict>)
endif()
if(ROBOKIT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ROBOKIT_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
