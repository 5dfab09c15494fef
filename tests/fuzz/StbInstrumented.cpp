// The fuzz targets' own copies of the font rasteriser and the picture decoder, compiled here
// with the sanitizers in place of the system library's: a read past a buffer inside them is then
// reported where it happens, not only when it crashes. The game links the system's copies.

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
