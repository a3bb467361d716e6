#pragma once
// PNG files read into textures and kept while each file stays as it is: a scene built again (the
// home gallery after every level) shows the same photos without decoding them again, and the GPU
// keeps their copies. A file counts as unchanged while its inode, size and change time are; a
// changed, replaced or removed file is read again. At most `kKeptPictures` files are kept (the
// one used longest ago goes first). The textures are shared: callers must not change them.
// Main thread only.
#include <string>

#include "platform/render/texture.h"

namespace plat {

inline constexpr int kKeptPictures = 16;

// The picture in the PNG file at `path`; null (nothing kept) when it cannot be read or decoded
// (the reason is logged by the reader or the decoder).
TexturePtr KeptPngPicture(const std::string& path);
// Forgets every kept picture (tests).
void ForgetKeptPictures();

}  // namespace plat
