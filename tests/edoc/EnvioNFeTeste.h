// What the NF-e send tests share: the access keys of the recorded batch reply, the tests'
// batch writer and the selection of notes by id.
#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace torka::edoc::testing {

// The access keys of the recorded batch reply, by note number (mod 11 check digits).
inline QString Chave(int numero)
{
    static const char* const kChaves[] = {
        "", "", "", "35261012345678000195550010000000031100000034", "35261012345678000195550010000000041100000040",
        "35261012345678000195550010000000051100000055", "35261012345678000195550010000000061100000060",
        "35261012345678000195550010000000071100000076"};
    return QString::fromLatin1(kChaves[numero]);
}

// A note's block as the tests' batch writer gives it: its number between the block words.
inline void Tx2DeTeste(double nota, QStringList& lote)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(nota);
    q.Open();
    lote << QStringLiteral("INCLUIR") << QStringLiteral("nNF_B08=") + q.Fields(0).AsString() << QStringLiteral("SALVAR");
}

// The notes' rows as the selection gives them.
inline void AbreSelecao(db::Query& q, const QString& ids)
{
    q.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, "
                                   "CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (%1) "
                                   "ORDER BY ID_NOTA_FISCAL")
                        .arg(ids));
    q.Open();
}

} // namespace torka::edoc::testing
