// The PNG writer of Debian's libstb-dev, without its file functions.
#pragma once

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
