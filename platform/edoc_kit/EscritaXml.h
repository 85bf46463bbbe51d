// Text written a piece at a time into one growing buffer, without a library call for each
// piece: the kit's canonical form and its writer of the trees it builds.
#pragma once

#include <libxml/xmlstring.h>

#include <cstring>
#include <string>

namespace torka::edoc_kit {

// A table of the bytes that stop a run of plain text (the end of the text, 0, always does).
struct ParadasXml {
    bool para[256] = {};
    constexpr explicit ParadasXml(const char* bytes)
    {
        para[0] = true;
        for (; *bytes; ++bytes)
            para[static_cast<unsigned char>(*bytes)] = true;
    }
    constexpr ParadasXml& eAcimaDoAscii()
    {
        for (int c = 0x80; c < 256; ++c)
            para[c] = true;
        return *this;
    }
    // The first stopping byte from v on.
    const xmlChar* corre(const xmlChar* v) const
    {
        while (!para[*v])
            ++v;
        return v;
    }
};

class EscritaXml {
public:
    // Writes over `destino` (emptied first); it holds the text once this object is gone.
    explicit EscritaXml(std::string& destino) : destino_(destino)
    {
        destino_.clear();
        pos_ = fim_ = destino_.data();
        cresce(1 << 14);
    }
    ~EscritaXml() { destino_.resize(static_cast<size_t>(pos_ - destino_.data())); }
    EscritaXml(const EscritaXml&) = delete;
    EscritaXml& operator=(const EscritaXml&) = delete;

    void poe(char c)
    {
        if (pos_ == fim_)
            cresce(1);
        *pos_++ = c;
    }
    void poe(const char* texto, size_t n)
    {
        if (static_cast<size_t>(fim_ - pos_) < n)
            cresce(n);
        std::memcpy(pos_, texto, n);
        pos_ += n;
    }
    template <size_t N>
    void poe(const char (&literal)[N])
    {
        poe(literal, N - 1);
    }
    void poe(const xmlChar* inicio, const xmlChar* fim) { poe(reinterpret_cast<const char*>(inicio), static_cast<size_t>(fim - inicio)); }
    // A name, up to its end.
    void poeNome(const xmlChar* nome)
    {
        while (*nome) {
            if (pos_ == fim_)
                cresce(1);
            *pos_++ = static_cast<char>(*nome++);
        }
    }

private:
    void cresce(size_t falta)
    {
        const size_t usado = static_cast<size_t>(pos_ - destino_.data());
        size_t tamanho = destino_.size() * 2;
        if (tamanho < usado + falta)
            tamanho = usado + falta;
        destino_.resize(tamanho);
        pos_ = destino_.data() + usado;
        fim_ = destino_.data() + destino_.size();
    }

    std::string& destino_;
    char* pos_ = nullptr;
    char* fim_ = nullptr;
};

} // namespace torka::edoc_kit
