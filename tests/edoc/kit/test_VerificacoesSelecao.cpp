// The selection checks of the kit-mode manager on the test database: each check over a few
// selections built as rows, the refusal's text and kind, and the send and resolve check over
// the notes under key 1 of TORKA.CLAUSULA_IN.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/server/ConsultasEdoc.h"

#include <vector>

namespace torka::edoc {
namespace {

using testing::EdocTest;

struct Linha {
    const char* situacao;
    int numero;
    int forma = 1;
    const char* tipo = "1";
    int id = 0;
    const char* reentrega = "Não";
};

class VerificacoesTest : public EdocTest {
protected:
    // The rows as a query, positioned on the first.
    std::unique_ptr<db::Query> Selecao(const std::vector<Linha>& linhas)
    {
        QStringList partes;
        for (const Linha& l : linhas)
            partes << QStringLiteral("SELECT '%1' SITUACAO, '%2' NUMERO_DOCUMENTO, %3 FORMA_EMISSAO, '%4' TIPO_DOCUMENTO, "
                                     "%5 ID_NOTA_FISCAL, '%6' REENTREGA, 0 CTE_IMPORTADO_TERCEIRO FROM DUAL")
                          .arg(QString::fromUtf8(l.situacao))
                          .arg(l.numero)
                          .arg(l.forma)
                          .arg(QString::fromUtf8(l.tipo))
                          .arg(l.id)
                          .arg(QString::fromUtf8(l.reentrega));
        if (partes.isEmpty())
            partes << QStringLiteral("SELECT 'A' SITUACAO, '0' NUMERO_DOCUMENTO, 1 FORMA_EMISSAO, '1' TIPO_DOCUMENTO, "
                                     "0 ID_NOTA_FISCAL, 'Não' REENTREGA, 0 CTE_IMPORTADO_TERCEIRO FROM DUAL WHERE 1 = 0");
        auto q = std::make_unique<db::Query>();
        q->SQL().SetText(partes.join(QStringLiteral(" UNION ALL ")));
        q->Open();
        return q;
    }
    AvisoSelecao Anota()
    {
        return [this](const QString& texto, TipoAviso tipo) {
            avisos << (tipo == TipoAviso::Informacao ? QStringLiteral("i:") : QStringLiteral("w:")) + texto;
        };
    }
    QStringList avisos;
};

TEST_F(VerificacoesTest, EachCheckLetsItsStatesThroughAndNamesTheNumbersItRefuses)
{
    using Check = std::function<bool(db::Dataset&, const AvisoSelecao&)>;
    const Check exporta = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoExportaXml(q, a); };
    const Check exportaCTe = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoExportaXMLCTe(q, a); };
    const Check email = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoReenviarEmail(q, false, a); };
    const Check emailAposAutorizacao = [](db::Dataset& q, const AvisoSelecao& a) {
        return verificaSelecaoReenviarEmail(q, true, a);
    };
    const Check emailCTe = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoReenviarEmailCTe(q, false, a); };
    const Check documentos = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoAutorizada(q, a); };
    const Check observacoes = [](db::Dataset& q, const AvisoSelecao& a) { return verificaSelecaoObservacoes(q, a); };
    const struct {
        const char* nome;
        Check check;
        std::vector<Linha> linhas;
        const char* aviso;  // nullptr: passes
    } casos[] = {
        {"export of authorised and cancelled", exporta, {{"A", 1}, {"C", 2}}, nullptr},
        {"export of typed ones", exporta, {{"A", 1}, {"D", 2}, {"P", 3}},
         "w:A(s) nota(s) 2,3 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
         "Autorizadas ou Canceladas! "},
        {"empty export", exporta, {}, "w:Atenção! Selecione uma nota para prosseguir! "},
        {"CT-e export", exportaCTe, {{"G", 7}},
         "w:A(s) CTe(s) 7 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou "
         "Canceladas! "},
        {"empty CT-e export", exportaCTe, {}, "w:Atenção! Selecione uma CTe para prosseguir! "},
        {"e-mail of a typed note", email, {{"D", 4}},
         "w:Para a(s) nota(s) 4 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
         "fiscais Autorizadas ou Canceladas! "},
        {"e-mail right after authorisation", emailAposAutorizacao, {}, nullptr},
        {"CT-e e-mail", emailCTe, {{"P", 5}},
         "w:Para a(s) cte(s) 5 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
         "Autorizadas ou Canceladas! "},
        {"documents of a contingency note in processing", documentos, {{"P", 8, 4}, {"A", 9}}, nullptr},
        {"documents of a normal note in processing", documentos, {{"P", 8, 1}},
         "w:Não é permitido a impressão dos Documentos da(s) nota(s) 8 pois somente é permitido a impressão de Documentos de "
         "notas fiscais Autorizadas ou Emitidas em Contingência! "},
        {"observations of an authorised and a cancelled note", observacoes, {{"A", 1}, {"C", 2}}, nullptr},
        {"observations of an authorised note alone", observacoes, {{"A", 1}},
         "w:Somente é permitido alterar observações de notas fiscais em digitaçao!"},
        {"observations of typed notes", observacoes, {{"D", 1}, {"D", 2}}, nullptr},
        {"observations without a note", observacoes, {}, "w:Selecione uma nota para prosseguir!"},
    };
    for (const auto& c : casos) {
        avisos.clear();
        auto q = Selecao(c.linhas);
        EXPECT_EQ(c.check(*q, Anota()), c.aviso == nullptr) << c.nome;
        EXPECT_EQ(avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList()) << c.nome;
    }
}

TEST_F(VerificacoesTest, CancellationLeavesOutNotesWithAReturnOccurrenceAndKeepsTheOrderOfItsRefusals)
{
    // Note 7002 (authorised) is of order 2, which has a return occurrence.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV) VALUES (1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                                   "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 1, 2)"));
    const QString ocorrencia = QStringLiteral("i:Nota fiscal [00000002] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        FatosCancelamento fatos;
        QStringList avisos;
        const char* tipoNota;
    } casos[] = {
        {"only note with an occurrence", {{"A", 2, 1, "1", 7002}}, {}, {ocorrencia, "w:Atenção! Selecione uma nota para prosseguir! "}, "0"},
        {"an entry note passes", {{"A", 3, 1, "0", 7003}}, {}, {}, "0"},
        {"an exit note next to the occurrence", {{"A", 2, 1, "1", 7002}, {"A", 4, 1, "1", 7004}}, {}, {ocorrencia}, "1"},
        {"not authorised", {{"D", 3, 1, "1", 7003}, {"P", 5, 1, "0", 7005}}, {},
         {"w:Não é permitido o cancelamento da(s) nota(s) 3,5 pois somente é permitido o cancelamento de notas fiscais "
          "Autorizadas! "},
         "1"},
        {"sent in SCAN, mode Normal", {{"A", 3, 3, "1", 7003}}, {},
         {"w:Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
          "Contigência SCAN "},
         "1"},
        {"sent in SCAN, mode SCAN", {{"A", 3, 3, "1", 7003}}, {3, false, false}, {}, "1"},
        {"slaughter tally closed", {{"A", 3, 1, "1", 7003}}, {1, true, false},
         {"w:Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja "
          "necessário reabra a apuração.!"},
         "1"},
        {"collection guides", {{"A", 3, 1, "1", 7003}}, {1, false, true},
         {"w:Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de Recolhimento "
          "de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento."},
         "1"},
    };
    for (const auto& c : casos) {
        avisos.clear();
        QString tipoNota = QStringLiteral("x");
        auto q = Selecao(c.linhas);
        EXPECT_EQ(verificaSelecaoCancelamento(*q, c.fatos, tipoNota, Anota()),
                  c.avisos.isEmpty() || c.avisos == QStringList{ocorrencia})
            << c.nome;
        EXPECT_EQ(avisos, c.avisos) << c.nome;
        EXPECT_EQ(tipoNota, QString::fromLatin1(c.tipoNota)) << c.nome;
    }
    avisos.clear();
    QString tipoNota;
    auto cte = Selecao({{"A", 1, 3, "1"}});
    EXPECT_FALSE(verificaSelecaoCancelamentoCTe(*cte, 1, tipoNota, Anota()));
    EXPECT_EQ(tipoNota, QStringLiteral("0")) << "the CT-e check never marks exit notes";
    EXPECT_EQ(avisos, QStringList{QStringLiteral("w:Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                                                 "selecionada transmitida em Contigência SCAN ")});
}

TEST_F(VerificacoesTest, UndoInvoicingLetsInvoicedOrdersAndReDeliveriesThroughWhateverTheirState)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 9 WHERE ID_NOTA_FISCAL = 7005"));
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        LadoSelecao lado;
        const char* aviso;
    } casos[] = {
        {"typed notes", {{"D", 1, 1, "1", 7001}}, LadoSelecao::NFe, nullptr},
        {"an authorised re-delivery", {{"A", 1, 1, "1", 7001, "Sim"}}, LadoSelecao::NFe, nullptr},
        {"an authorised note of an invoiced order", {{"A", 5, 1, "1", 7005}}, LadoSelecao::NFe, nullptr},
        {"an authorised note", {{"D", 1, 1, "1", 7001}, {"A", 3, 1, "1", 7003}}, LadoSelecao::NFe,
         "w:Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"},
        {"an authorised CT-e", {{"A", 3}}, LadoSelecao::CTe, "w:Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"},
        {"no MDF-e", {}, LadoSelecao::MDFe, "w:Selecione um MDFe para processeguir!"},
        {"no CT-e", {}, LadoSelecao::CTe, "w:Selecione um CTe para prosseguir!"},
        {"no note", {}, LadoSelecao::NFe, "w:Selecione uma nota para prosseguir!"},
    };
    for (const auto& c : casos) {
        avisos.clear();
        auto q = Selecao(c.linhas);
        q->Last();  // the check reads from the first row whatever the position
        EXPECT_EQ(verificaSelecaoFaturamento(*q, c.lado, Anota()), c.aviso == nullptr) << c.nome;
        EXPECT_EQ(avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList()) << c.nome;
    }
}

TEST_F(VerificacoesTest, SendTakesAtMostFiftyTypedNotesAndAContingencyReasonResolveOnlyNotesInProcessing)
{
    db::Query selecionadas;
    selecionadas.SQL().SetText(QString::fromUtf8(sql::kNFeSelecionada));
    auto seleciona = [&](const QList<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, Variant(id));
        selecionadas.Close();
        selecionadas.Open();
    };
    QList<int> todas, cinquenta;
    for (int i = 1; i <= 51; ++i)
        todas << 7000 + i;
    cinquenta = todas.mid(0, 50);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051"));
    const QString kDigitacao = QStringLiteral("w:Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                              "caso tenha NFe em Processamento.");
    const QString kProcessamento = QStringLiteral("w:Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                                                  "botão enviar caso tenha NFe em Digitação.");
    const struct {
        const char* nome;
        QList<int> ids;
        const char* operacao;
        int modo;
        const char* motivo;
        QStringList avisos;
    } casos[] = {
        {"51 notes", todas, "E", 1, "", {"w:Atenção! Envio não permitido, selecione no máximo 50 NFe´s"}},
        {"50 typed notes", cinquenta, "E", 1, "", {}},
        {"a contingency without its reason", {7001}, "E", 4, "  ", {"w:Atenção! Informe o motivo da Contingência para prosseguir! "}},
        {"a contingency with its reason", {7001}, "E", 4, "Falha na internet", {}},
        {"resolving a typed note", {7001}, "R", 1, "", {kProcessamento}},
        {"resolving 51 notes in processing", {}, "R", 1, "", {}},
        {"nothing selected", {}, "E", 1, "", {"w:Atenção! Selecione uma nota para prosseguir! "}},
    };
    for (const auto& c : casos) {
        avisos.clear();
        if (QLatin1String(c.nome) == QLatin1String("resolving 51 notes in processing")) {
            selecionadas.Close();
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051"));
            seleciona(todas);
        } else {
            seleciona(c.ids);
        }
        EXPECT_EQ(verificaSelecaoEnvio(selecionadas, QString::fromLatin1(c.operacao), c.modo, QString::fromUtf8(c.motivo), Anota()),
                  c.avisos.isEmpty())
            << c.nome;
        EXPECT_EQ(avisos, c.avisos) << c.nome;
    }
    // A note in processing among the typed ones stops the send.
    selecionadas.Close();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7001"));
    seleciona({7001, 7002});
    avisos.clear();
    EXPECT_FALSE(verificaSelecaoEnvio(selecionadas, QStringLiteral("E"), 1, QString(), Anota()));
    EXPECT_EQ(avisos, QStringList{kDigitacao});
}

} // namespace
} // namespace torka::edoc
