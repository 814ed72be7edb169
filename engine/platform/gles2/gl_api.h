#pragma once

// OpenGL ES 2.0 for the renderer. On the desktop it is called through
// libepoxy, which opens the GL ES library only when the first function is
// called, so that a run drawing with the software renderer (or nothing)
// never loads it nor what it pulls in; on a phone the module links GL ES.
#ifdef FOOTY_GL_THROUGH_EPOXY
#include <epoxy/gl.h>
#else
#include <GLES2/gl2.h>
#endif
