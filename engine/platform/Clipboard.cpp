/*
 * Keeps the text in LAST before trying SDL, so LastCopied returns it even when the system refuses
 * it and Copy returns false.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace wg {

bool Clipboard::Copy(const std::string& text) {
    LAST = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("The clipboard took no text: ") +
                     (SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no video subsystem"));
        return false;
    }
    return true;
}

}  // namespace wg
