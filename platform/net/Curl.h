// The libcurl functions our clients call (HTTP and SMTP), from the library opened on
// the first use: most processes never send anything.
#pragma once

#include <curl/curl.h>

namespace torka::net {

struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_filename) mime_filename;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filedata) mime_filedata;
    decltype(&curl_mime_encoder) mime_encoder;
    decltype(&curl_mime_subparts) mime_subparts;
    decltype(&curl_mime_free) mime_free;
};

// Opens libcurl once a process; raises Exception when it cannot.
const CurlApi& CurlBiblioteca();

struct CurlDeleter {
    void operator()(CURL* handle) const { CurlBiblioteca().easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { CurlBiblioteca().slist_free_all(list); }
};
struct CurlMimeDeleter {
    void operator()(curl_mime* mime) const { CurlBiblioteca().mime_free(mime); }
};

} // namespace torka::net
