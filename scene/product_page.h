#pragma once
// The product web page that F5 in the full-screen run and the dialog's More... button open. Its
// address is a value of the build (the GLIMMERFALL_WEB_ADDRESS cache variable).

namespace glimmerfall {

const char* ProductWebAddress();

}  // namespace glimmerfall
