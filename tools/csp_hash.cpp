#include "csp_hash.h"

#include <glib.h>
#include <memory>

namespace vurna::tools {

std::string csp_hash_source(std::string_view script) {
    const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(
        g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
    // GLib takes the length as a signed size; a script is far below its limit.
    g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(script.data()),
                      static_cast<gssize>(script.size()));
    guint8 digest[32];
    gsize digest_size = sizeof digest;
    g_checksum_get_digest(checksum.get(), digest, &digest_size);
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(digest, digest_size),
                                                            g_free);
    return "'sha256-" + std::string(encoded.get()) + "'";
}

} // namespace vurna::tools
