/* SDL as the browser build has it blits nothing: the game draws with GL, and only a window
   surface or a colour cursor, which the game never asks for, would convert or copy pixels.
   These stand in for SDL's blitters, whose tables of functions would otherwise all come along
   in the download. A blit asked for anyway fails with SDL's error. */
#include "SDL_internal.h"

#include "video/SDL_blit.h"
#include "video/SDL_RLEaccel_c.h"

int SDL_CalculateBlit(SDL_Surface *surface)
{
    (void)surface;
    return SDL_SetError("This build of SDL does not blit");
}

int SDL_RLESurface(SDL_Surface *surface)
{
    (void)surface;
    return -1;
}

void SDL_UnRLESurface(SDL_Surface *surface, int recode)
{
    (void)surface;
    (void)recode;
}
