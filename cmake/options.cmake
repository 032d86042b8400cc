# The language and arithmetic settings that the library, its tests and its benchmark share.
function(vek_set_options target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  # Every target does the same arithmetic: SSE2, with products and sums rounded one by one.
  target_compile_options(${target} PRIVATE -Wall -Wextra -msse2 -mfpmath=sse -ffp-contract=off)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # 32-bit callers align the stack to only 4 bytes.
    target_compile_options(${target} PRIVATE -mstackrealign)
  endif()
  if(WIN32)
    # Depend on system DLLs only.
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
