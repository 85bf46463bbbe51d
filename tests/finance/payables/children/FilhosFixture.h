// The children's tests: the payable titles' demo database on disk (TitulosPagarTest), with the
// fixture's user JOAO given what the demo user has: the right to change distributions and to
// delete occurrences, and the cost objects Abate (510) and Desossa (520).
#pragma once

#include "finance/payables/titles/TitulosPagarFixture.h"

namespace torka::payables::testing {

class FilhosTest : public TitulosPagarTest {
public:
    void SetUp() override
    {
        TitulosPagarTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = 9002, PERMITE_EXCLUIR_DISTRIB_FIN = 1, "
                               "PERMITE_EXCLUIR_OCORRENCIA = 1, ALTERAR_DISTRIBUICAO = 1 WHERE USERNAME = 'JOAO'"));
        for (int objeto : {510, 520})
            Executa(QStringLiteral("INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) "
                                   "VALUES (%1, 9002)").arg(objeto));
    }
    void Configura(const QString& coluna, const QString& valor)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET %1 = %2").arg(coluna, valor));
    }
    double Numero(const QString& sql) { return Valor(sql).AsFloat(); }
    int Conta(const QString& sql) { return Valor(sql).AsInteger(); }
};

} // namespace torka::payables::testing
