/*
 * Hands out the macro's text, fixed when this code is compiled.
 */
#include "scene/product_page.h"

namespace glimmerfall {

const char* ProductWebAddress() {
  return GLIMMERFALL_WEB_ADDRESS;
}

}  // namespace glimmerfall
