// The kit manager's questions about a load, a note and a cattle purchase order.
#include "../EdocFixture.h"

#include "edoc/kit/expedicao/RotinasRomaneioKit.h"
#include "platform/db/MemoryDataset.h"

namespace torka::edoc::testing {
namespace {

using namespace expedicao;

class RotinasRomaneioKitTeste : public EdocTest {};

TEST_F(RotinasRomaneioKitTeste, CattleOrderGuideAndSlaughterReport)
{
    ExecutaComoDono({
        "INSERT INTO TORKA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)",
        "INSERT INTO TORKA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (2, 0)",
        "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (30, 'G-1')",
        "INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (1, 30)",
        "INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (2, 31)",
        "INSERT INTO TORKA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA, ID_ORDEM_COMPRA_GADO) VALUES (10, DATE '2026-03-02', 30)",
        "INSERT INTO TORKA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA, ID_ORDEM_COMPRA_GADO) VALUES (11, DATE '2026-03-02', 31)",
        "INSERT INTO TORKA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 10)",
        "INSERT INTO TORKA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (2, 11)",
        // The report of order 30's day is closed; that of order 31's batch is reopened ("A").
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) VALUES (1, DATE '2026-03-02', DATE '2026-03-03', 'F')",
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) VALUES (2, DATE '2026-03-02', DATE '2026-03-03', 'A')",
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (1, 10)",
        "INSERT INTO TORKA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (2, 11)",
    });
    EXPECT_TRUE(verificaGuiaRecolhimento(30, 1));
    EXPECT_FALSE(verificaGuiaRecolhimento(31, 1));
    EXPECT_FALSE(verificaGuiaRecolhimento(30, 2));
    EXPECT_FALSE(verificaGuiaRecolhimento(30, 3));
    EXPECT_TRUE(possuiAbateApurado(30));
    EXPECT_FALSE(possuiAbateApurado(31));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PCP.SIGSIF_APURACAO_ABATE SET DATA_ABATE = DATE '2026-03-04' WHERE ID_SIGSIF_APURACAO_ABATE = 1"));
    EXPECT_FALSE(possuiAbateApurado(30));
    EXPECT_EQ(empresaNotaFiscal(9003), 2.0);
    EXPECT_EQ(empresaNotaFiscal(1), 0.0);
    EXPECT_FALSE(romaneioPossuiItensPedido(500));
}

TEST_F(RotinasRomaneioKitTeste, TheAcquirersKeyOfALoad)
{
    ExecutaComoDono({
        "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (1, 'CONTA E ORDEM', 1)",
        "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (2, 'VENDA', 0)",
        "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (700, 1)",
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (70, 'F', 700, 1)",
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (71, 'F', 700, 2)",
    });
    struct Passo {
        const char* sql;
        bool pendente;
    };
    const Passo passos[] = {
        {"SELECT 1 FROM DUAL", true},  // remittance open, no acquirer note
        {"UPDATE TORKA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = DATE '2026-10-01' WHERE SEQUENCIAL_ROMANEIO = 700", true},
        {"INSERT INTO TORKA_VEN.NOTA_VENDA_ADQUIRENTE (SEQUENCIAL_PEDIDO, CHAVE_ACESSO) VALUES (70, ' ')", true},
        {"UPDATE TORKA_VEN.NOTA_VENDA_ADQUIRENTE SET CHAVE_ACESSO = '35261012345678000195550010000000011000000019'", false},
        {"UPDATE TORKA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = NULL WHERE SEQUENCIAL_ROMANEIO = 700", true},
        {"UPDATE TORKA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 70", false},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.sql);
        ExecutaComoDono(QString::fromLatin1(p.sql));
        EXPECT_EQ(romaneioPendenteChaveAdquirente(700), p.pendente);
    }
}

TEST_F(RotinasRomaneioKitTeste, TheBillingDateOfTheNormalModeRows)
{
    db::MemoryDataset romaneio;
    romaneio.AddField(QStringLiteral("forma_emissao"), db::FieldType::Integer);
    romaneio.AddField(QStringLiteral("DATA_SAIDA_ENTRADA"), db::FieldType::String, 10);
    romaneio.Open();
    for (int forma : {1, 4, 1}) {
        romaneio.Append();
        romaneio.Fields(0).SetValue(forma);
        romaneio.Fields(1).SetValue(QStringLiteral("0%1/10/2026").arg(romaneio.RecordCount() + 1));
        romaneio.Post();
    }
    QStringList chamadas;
    const auto valida = [&](const QString& data, const QString& saida, int empresa) {
        chamadas << QStringLiteral("%1|%2|%3").arg(data, saida).arg(empresa);
    };
    verificarDataFaturamentoRomaneio(romaneio, 0, QStringLiteral("05/10/2026"), 1, valida);
    EXPECT_TRUE(chamadas.isEmpty());
    verificarDataFaturamentoRomaneio(romaneio, 1, QStringLiteral("05/10/2026"), 1, valida);
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("05/10/2026|01/10/2026|1"), QStringLiteral("05/10/2026|03/10/2026|1")}));
}

} // namespace
} // namespace torka::edoc::testing
