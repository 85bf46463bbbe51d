// Text written a piece at a time into one growing buffer, without a library call for each
// piece: the kit's canonical form and its writer of the trees it builds.
#pragma once

#include <libxml/xmlstring.h>

#include <cstring>
#include <initializer_list>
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

// How a kind of text is escaped: the bytes that stop a run of plain text and what each of
// them is written as. A stopping byte without an escape (the end, or one the kind cannot
// write) ends the writing there.
struct EscapesXml {
    struct Escape {
        char byte;
        const char* texto;
    };
    ParadasXml paradas{""};
    const char* texto[256] = {};
    unsigned char tamanho[256] = {};
    constexpr EscapesXml(std::initializer_list<Escape> escapes)
    {
        for (const Escape& e : escapes) {
            const auto b = static_cast<unsigned char>(e.byte);
            paradas.para[b] = true;
            texto[b] = e.texto;
            tamanho[b] = static_cast<unsigned char>(std::char_traits<char>::length(e.texto));
        }
    }
    constexpr EscapesXml& eAcimaDoAscii()
    {
        paradas.eAcimaDoAscii();
        return *this;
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

    // The text with its escapes, in whole runs; where it stopped: at its end (0) or at a byte
    // the escapes cannot write.
    const xmlChar* poeEscapado(const xmlChar* v, const EscapesXml& escapes)
    {
        for (;;) {
            const xmlChar* corrida = v;
            v = escapes.paradas.corre(v);
            poe(corrida, v);
            const char* texto = escapes.texto[*v];
            if (!texto)
                return v;
            poe(texto, escapes.tamanho[*v]);
            ++v;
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
