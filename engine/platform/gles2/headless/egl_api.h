#pragma once

// EGL for the headless context, through libepoxy on the desktop (opened with
// the first call, as GL ES is: see gl_api.h), linked on a phone build.
#ifdef FOOTY_GL_THROUGH_EPOXY
#include <epoxy/egl.h>
#else
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif
