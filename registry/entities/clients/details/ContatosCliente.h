// The client's contact persons, negative-debt certificates, rural properties and file attachments, the map view
// of its coordinates and the key filter of the coordinate edits. Rows and files are written at
// once inside the entity editor's transaction.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

#include <QUrl>

#include <optional>

namespace torka::registry {

class ContatosCliente {
public:
    explicit ContatosCliente(CadastroEntidade& entidade);
    // "Adiciona": a new contact (a new one still blank is not kept beside it).
    void Adiciona();
    void Exclui();

    FilhaCliente lista;
};

class CndsCliente {
public:
    explicit CndsCliente(CadastroEntidade& entidade);
    void Exclui();

    FilhaCliente lista;
};

class AnexosCliente {
public:
    explicit AnexosCliente(CadastroEntidade& entidade);
    // "&Anexar Arquivo": saves the row, asks for a file and stores its bytes and its name
    // (without folder); a cancelled dialog keeps the stored name. The row goes back to editing.
    void AnexaArquivo();
    // "&Abrir": writes the current attachment into the private folder under its stored name
    // (made a plain file name) and opens it through the platform's open.
    void Abre();
    void Exclui();

    FilhaCliente lista;
};

// The rural properties of the client's entity: a new one is its own code, no direct planting
// nor precision farming, owned ("P") and nothing leased; the collection point typed by its
// code becomes its key when the row is posted.
class PropriedadesCliente {
public:
    explicit PropriedadesCliente(CadastroEntidade& entidade);
    void Exclui();

    FilhaCliente lista;
};

// The map search of a pair of coordinates (the web map endpoint is a setting); none, after the
// warning, when either is blank.
std::optional<QUrl> MapaDoCliente(const QUrl& endpoint, const QString& latitude, const QString& longitude);

// The key filter of the coordinate edits: copy, paste and cut always pass; otherwise only
// backspace, Enter, digits, a minus sign into an empty edit and one point. A refused key
// becomes 0.
void FiltraTeclaCoordenada(const QString& texto, QChar& tecla);

} // namespace torka::registry
