// A zip file written entry by entry: Deflate, the entry's bare name (UTF-8), no folders. The
// file appears under its name only when it is closed whole (written beside it and renamed).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace torka::system {

class ArquivoZip {
public:
    // Starts the file; one that cannot be created raises torka::Exception.
    explicit ArquivoZip(const QString& caminho);
    // An archive not closed is dropped, and the file of that name left as it was.
    ~ArquivoZip();
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    // Adds the bytes under the name (its folder part dropped).
    void Adiciona(const QString& nome, const QByteArray& dados);
    // Adds a file under its own file name; an unreadable file raises torka::Exception.
    void AdicionaArquivo(const QString& caminho);
    // Writes the directory and puts the file in place (replacing one of that name).
    void Fecha();

private:
    struct Entrada {
        QByteArray nome;
        quint32 crc, comprimido, tamanho, posicao;
    };
    QString caminho_;
    QFile arquivo_;
    std::vector<Entrada> entradas_;
    bool fechado_ = false;
};

} // namespace torka::system
