// One row of the boleto selection, kept by column name (upper case) so that the rules
// that turn it into a boleto can be driven by a test without a database.
#pragma once

#include "platform/values/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace torka::db {
class Dataset;
}

namespace torka::boletos::geracao {

class LinhaTitulo {
public:
    // The positions of a dataset's columns by name, made once for all the rows read from one
    // open of it (its fields stay the same from row to row) and shared by them.
    class Colunas {
        friend class LinhaTitulo;
        std::shared_ptr<QHash<QString, qsizetype>> indice_;
    };

    LinhaTitulo() = default;
    // The current record of the dataset, every field.
    static LinhaTitulo DoRegistro(const db::Dataset& dados);
    // The same, the columns' positions made by the first row and kept in colunas for the rows
    // after it, which must come from the same open of the same dataset.
    static LinhaTitulo DoRegistro(const db::Dataset& dados, Colunas& colunas);

    void Define(const QString& coluna, const Variant& valor);
    bool Tem(const QString& coluna) const { return posicao(Chave(coluna)) >= 0; }
    // Null for a column the row does not have.
    Variant Valor(const QString& coluna) const
    {
        const qsizetype i = posicao(Chave(coluna));
        return i < 0 ? Variant() : valores_[i];
    }
    bool Nulo(const QString& coluna) const { return Valor(coluna).isNull(); }
    QString Texto(const QString& coluna) const { return Valor(coluna).AsString(); }
    double Numero(const QString& coluna) const;   // Null as 0
    int Inteiro(const QString& coluna) const;     // Null as 0
    DateTime Data(const QString& coluna) const;   // Null as 0 (not set)

private:
    // The column's name in upper case. Names written in upper case already (nearly every one the
    // run reads, a few hundred times a title) are taken as they stand instead of copied.
    static QString Chave(const QString& coluna);
    qsizetype posicao(const QString& chave) const
    {
        return colunas_ ? colunas_->value(chave, -1) : -1;
    }
    // Each name (upper case) to its value's position; a repeated name is its last column's. The
    // index may be shared with the other rows of the same read, and is copied before it changes.
    std::shared_ptr<QHash<QString, qsizetype>> colunas_;
    QList<Variant> valores_;
};

} // namespace torka::boletos::geracao
