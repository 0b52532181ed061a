/* The GL functions SDL looks up by name in the browser, and no others. The toolchain's own
   lookup knows every WebGL function by name, which brings all of them into the program and
   the page's script (a few hundred, of which the game calls under a hundred, directly). The
   game never looks GL functions up here; SDL asks for these few to query the context. */
#include <string.h>

#include <GLES3/gl3.h>

void *eglGetProcAddress(const char *name)
{
    static const struct {
        const char *name;
        void *function;
    } known[] = {
        {"glBindFramebuffer", (void *)glBindFramebuffer},
        {"glGetError", (void *)glGetError},
        {"glGetFramebufferAttachmentParameteriv", (void *)glGetFramebufferAttachmentParameteriv},
        {"glGetIntegerv", (void *)glGetIntegerv},
        {"glGetString", (void *)glGetString},
        {"glGetStringi", (void *)glGetStringi},
    };
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
        if (strcmp(known[i].name, name) == 0) {
            return known[i].function;
        }
    }
    return NULL;
}
