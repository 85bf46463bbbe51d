#include "platform/net/Curl.h"

#include "platform/system/SystemLibrary.h"

namespace torka::net {

namespace {

// libcurl's ABI 4, which every libcurl since 7.16 keeps.
constexpr char kCurlSoname[] = "libcurl.so.4";

void resolveCurl(CurlApi& api)
{
    sys::OpenSystemLibrary(kCurlSoname, {{"curl_global_init", sys::Slot(api.global_init)},
                                         {"curl_easy_init", sys::Slot(api.easy_init)},
                                         {"curl_easy_setopt", sys::Slot(api.easy_setopt)},
                                         {"curl_easy_perform", sys::Slot(api.easy_perform)},
                                         {"curl_easy_getinfo", sys::Slot(api.easy_getinfo)},
                                         {"curl_easy_strerror", sys::Slot(api.easy_strerror)},
                                         {"curl_easy_cleanup", sys::Slot(api.easy_cleanup)},
                                         {"curl_slist_append", sys::Slot(api.slist_append)},
                                         {"curl_slist_free_all", sys::Slot(api.slist_free_all)},
                                         {"curl_mime_init", sys::Slot(api.mime_init)},
                                         {"curl_mime_addpart", sys::Slot(api.mime_addpart)},
                                         {"curl_mime_name", sys::Slot(api.mime_name)},
                                         {"curl_mime_filename", sys::Slot(api.mime_filename)},
                                         {"curl_mime_type", sys::Slot(api.mime_type)},
                                         {"curl_mime_data", sys::Slot(api.mime_data)},
                                         {"curl_mime_filedata", sys::Slot(api.mime_filedata)},
                                         {"curl_mime_encoder", sys::Slot(api.mime_encoder)},
                                         {"curl_mime_subparts", sys::Slot(api.mime_subparts)},
                                         {"curl_mime_free", sys::Slot(api.mime_free)}});
    // Once per process, before any handle (libcurl's global set-up is not thread-safe).
    api.global_init(CURL_GLOBAL_DEFAULT);
}

} // namespace

const CurlApi& CurlBiblioteca()
{
    return sys::SystemLibraryApi<CurlApi, resolveCurl>();
}

} // namespace torka::net
