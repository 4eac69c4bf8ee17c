# Every target of ours gets the same warnings and the same floating-point rules: pixels are compared
# exactly across compilers, so no fused multiply-add and no fast-math.
add_compile_options(-Wall -Wextra -ffp-contract=off)

if(GLIMMERFALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
