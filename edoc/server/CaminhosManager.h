// The e-document server's request paths, as one table: the NF-e paths with "{tipo}" where
// every kind puts its own word (nfe, nfce, cte, mdfe, nfse) and "{name}" where the program
// puts a value (URL-encoded, so a key or a city holding "&", "#", "/" or ".." stays data).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <span>

namespace torka::edoc {

enum class MetodoManager { Get, Post };

struct CaminhoManager {
    const char* nome;     // the operation, "envia", "consultaLote" ...
    MetodoManager metodo;
    const char* caminho;  // below the base URL
    const char* campos;   // POST form fields, separated by ","
};
std::span<const CaminhoManager> TabelaCaminhosManager();
const CaminhoManager& CaminhoDe(const char* nome);

// The path of an operation for a kind word, each "{name}" replaced by its value encoded with
// CodificaURL. A placeholder without a value raises Exception.
QString MontaCaminho(const char* nome, const QString& tipo, const QList<QPair<QString, QString>>& valores = {});

} // namespace torka::edoc
