// One row of the boleto selection, kept by column name (upper case) so that the rules
// that turn it into a boleto can be driven by a test without a database.
#pragma once

#include "platform/values/Variant.h"

#include <QHash>
#include <QString>

namespace torka::db {
class Dataset;
}

namespace torka::boletos::geracao {

class LinhaTitulo {
public:
    LinhaTitulo() = default;
    // The current record of the dataset, every field.
    static LinhaTitulo DoRegistro(const db::Dataset& dados);

    void Define(const QString& coluna, const Variant& valor) { valores_.insert(Chave(coluna), valor); }
    bool Tem(const QString& coluna) const { return valores_.contains(Chave(coluna)); }
    // Null for a column the row does not have.
    Variant Valor(const QString& coluna) const { return valores_.value(Chave(coluna)); }
    bool Nulo(const QString& coluna) const { return Valor(coluna).isNull(); }
    QString Texto(const QString& coluna) const { return Valor(coluna).AsString(); }
    double Numero(const QString& coluna) const;   // Null as 0
    int Inteiro(const QString& coluna) const;     // Null as 0
    DateTime Data(const QString& coluna) const;   // Null as 0 (not set)

private:
    // The column's name in upper case. Names written in upper case already (nearly every one the
    // run reads, a few hundred times a title) are taken as they stand instead of copied.
    static QString Chave(const QString& coluna);
    QHash<QString, Variant> valores_;
};

} // namespace torka::boletos::geracao
