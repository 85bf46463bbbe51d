// The freight letters of four CT-e of company 1, each on a trip subcontracted to carrier 30
// but the last:
//   61 number 300, authorised, CIOT "123456789012", letter 101 (total 5,000.00, advance
//      1,000.00, toll 120.50, insurance 50.00, INSS 30.00, SEST/SENAT 10.00, IRRF 15.00, other
//      discounts 25.00), driver JOAO, two vehicles, issued by carrier entity 50;
//   62 number 301, in FS-DA contingency (emission 5) and not authorised, no CIOT, letter 102;
//   63 number 302, normal emission and not authorised, letter 103;
//   64 number 303, authorised, its trip on the company's own fleet (carrier 31 holds the
//      company's CNPJ), letter 104.
// The screen's hooks record what they are asked: the selection is the CT-e of `selecionados`
// under key 1, reports are prepared, warnings and button switches kept.
#pragma once

#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/frame/frete/CartaFrete.h"
#include "platform/db/Field.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

#include <QDir>

namespace torka::edoc::testing {

// Run in this order on top of the rows EdocTest leaves: the UPDATEs change a company, an employee
// and CT-e 61 that must already be there. The amounts of letter 101 are tied to the balance its
// test expects: 5,000.00 less 1,000.00, 120.50, 50.00, 30.00, 10.00, 15.00 and 25.00 gives
// 3,749.50, so changing one of them changes that figure and the golden text. The subcontracted
// value of 4,800 takes no part in that sum.
inline const char* const kLinhasFrete[] = {
    "UPDATE TORKA_FIS.EMPRESA SET ENDERECO = 'Rua das Palmeiras', NUMERO = '100', BAIRRO = 'Centro', CEP = '19010-000', "
    "INSCRICAO_ESTADUAL = '562.123.456.789' WHERE CODIGO_EMPRESA = 1",
    "UPDATE TORKA_RH.FUNCIONARIO SET NOME = 'ANA EXPEDICAO' WHERE USERNAME = 'ANA'",
    "UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', FORMA_EMISSAO = 1, EMITENTE_ID_ENTIDADE = 50, TOMADOR_PAPEL = 0, "
    "REMETENTE_ID_ENTIDADE = 40, DESTINATARIO_ID_ENTIDADE = 41, CHAVE_ACESSO = '35261212345678000195570010000003001000003007' "
    "WHERE ID_CTE = 61",
    "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, EMITENTE_ID_ENTIDADE) "
    "VALUES (62, 1, 301, '1', 'P', 5, 50)",
    "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, EMITENTE_ID_ENTIDADE) "
    "VALUES (63, 1, 302, '1', 'P', 1, 50)",
    "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, EMITENTE_ID_ENTIDADE) "
    "VALUES (64, 1, 303, '1', 'A', 1, 50)",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES "
    "(30, 30, 'TRANSPORTES RIO CLARO LTDA', '55444333000122', 'Rio Claro', 'SP')",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (31, 31, 'FROTA PROPRIA', "
    "'12.345.678/0001-95')",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE) VALUES (40, 40, 'FAZENDA BOA VISTA', "
    "'Presidente Prudente')",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE) VALUES (41, 41, 'MERCADO CENTRAL', 'Campinas')",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE, "
    "SUBCONTRATADO_ADIANTAMENTO) VALUES (1, 7001, 61, 1, 30, 1000)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) "
    "VALUES (2, 7002, 62, 1, 30)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) "
    "VALUES (3, 7003, 63, 1, 30)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) "
    "VALUES (4, 7004, 64, 1, 31)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, REGISTRO_CIOT, VALOR_SEGURO_CARTA_FRETE, "
    "VALOR_PEDAGIO_CARTA_FRETE, VALOR_INSS, VALOR_SEST_SENAT, VALOR_IRRF) VALUES (1, 61, 11, '123456789012', 50, 120.5, 30, 10, 15)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (2, 62, 12)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (3, 63, 13)",
    "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (4, 64, 14)",
    "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO, VALOR_SUBCONTRATACAO, "
    "QUANTIDADE_ENTREGUE, PERCENTUAL_TOLERANCIA, TIPO_TOLERANCIA, OUTROS_DESCONTOS) VALUES (101, 61, 5000, 4800, 32000, 0.5, "
    "'PESO', 25)",
    "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (102, 62, 3000)",
    "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (103, 63, 2000)",
    "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (104, 64, 1000)",
    "INSERT INTO TORKA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (1, 61, 'JOAO DA ESTRADA', '12345678909')",
    "INSERT INTO TORKA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, UF) VALUES (1, 61, 'ABC1D23', 'SP')",
    "INSERT INTO TORKA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, UF) VALUES (2, 61, 'XYZ9A87', 'PR')",
    "INSERT INTO TORKA_FIS.CTE_LEIAUTE (ID_CTE, PRODUTO_PREDOMINANTE, VALOR_TOTAL_CARGA) VALUES (61, 'BOVINOS VIVOS', 250000)",
    // The notes of 61, entered out of their number order.
    "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO) VALUES (6101, 61, 55, '8803')",
    "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO) VALUES (6102, 61, 55, '8801')",
    "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO) VALUES (6103, 61, 55, NULL)",
    "INSERT INTO TORKA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO) VALUES (6104, 61, 55, '8802')",
};

// A test fills `selecionados`, builds the papers on Tela() and then reads what the hooks recorded.
// The records pile up over the whole test, so one that prints twice clears those it wants to
// compare afresh.
class FreteTest : public EdocTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the rows below update and refer to what it creates.
        EdocTest::SetUp();
        // A session of its own writes the rows as one transaction; until the commit no other
        // connection can see them.
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const char* sql : kLinhasFrete)
            dono->execute(QString::fromUtf8(sql));
        dono->commit();
        // Only the text is set here; the selection hook opens the query. NUMERO is renamed ID_CTE
        // so that key 1 reads like a list of CT-e.
        selecao.SQL().SetText(QStringLiteral("SELECT NUMERO ID_CTE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
    }
    // The hooks hold `this`, so whatever is built on the returned value must not outlive the
    // fixture. It is returned by value, which lets a test replace a single hook before use, such
    // as an output that throws to play a failing printer.
    frete::TelaCartaFrete Tela()
    {
        frete::TelaCartaFrete t;
        // Runs anew at each request, so a test may change `selecionados` between two prints of the
        // same object. The rows come back in number order, however the vector was filled.
        t.selecionarCTe = [this]() -> db::Dataset* {
            // Without emptying the key first, a selection of 61 and 63 followed by one of 62 would
            // leave all three selected.
            LimpaClausulaIn(1);
            for (int id : selecionados)
                InsereClausulaIn(1, Variant(id));
            // Closed before opening, so that the rows just written are read and not those of the
            // previous selection.
            selecao.Close();
            selecao.Open();
            return &selecao;
        };
        // One sign a call, in order: a run that disables the buttons and then gives them back
        // leaves "-+", which shows a missing or a swapped call alike.
        t.habilitarBotoes = [this](bool h) { botoes += (h ? u'+' : u'-'); };
        // Prepares the report while the caller still holds it and keeps the pages, so nothing
        // reaches a printer or a window. The entry is added before the PDF is named, so the
        // numbers start at 1, and start again once a test clears `saidas`.
        t.saida = [this](report::Report& r, bool imprimir) {
            saidas.push_back(r.Prepare());
            destinos << (imprimir ? QStringLiteral("impressora") : QStringLiteral("tela"));
            // Kept as PDF for a look when TORKA_SCREENSHOTS names a folder.
            if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
                r.ExportPdf(QDir(pasta).filePath(QStringLiteral("%1-%2.pdf").arg(r.Name).arg(saidas.size())));
        };
        t.aviso = [this](const QString& texto) { avisos << texto; };
        // Answers with the two preset replies. The draft choice is handed back even when the
        // answer is No, so a test can check that it then has no effect.
        t.perguntaReimpressao = [this](const QString& numeros, bool& rascunho) {
            perguntas << numeros;
            rascunho = respostaRascunho;
            return respostaSim;
        };
        // Each call makes a new picture that the caller owns, and counts it: the count tells
        // whether the logo was loaded once for a report or once for each letter. The plain red is
        // what the tests look for in the printed pixels.
        t.logotipo = [this] {
            ++logos;
            auto logo = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
            logo->fill(Qt::red);
            return logo;
        };
        return t;
    }
    // The boxes of a prepared page that came from the named item (its text; "<ausente>" if none).
    static QString Texto(const report::PreparedReport& r, int pagina, const QString& nome)
    {
        // Pages count from 0, and only the first box of that name is read.
        const auto itens = r.ItemsNamed(pagina, nome);
        // The marker keeps an item that was not printed apart from one printed with an empty text.
        return itens.empty() ? QStringLiteral("<ausente>") : r.TextOf(*itens.front());
    }
    int Conta(const QString& sql) { return Valor(sql).AsInteger(); }

    // Ids of CT-e, read when the selection is asked for and not when Tela() is called.
    std::vector<int> selecionados;
    // A member because the selection hook hands out its address, which must stay good after the
    // hook returns.
    db::Query selecao;
    // A reference to an element is lost at the next clear() and may be lost when another report is
    // added.
    std::vector<report::PreparedReport> saidas;
    QStringList destinos, avisos, perguntas;
    QString botoes;
    // Left alone, a reprint is accepted as a draft.
    bool respostaSim = true, respostaRascunho = true;
    int logos = 0;
};

} // namespace torka::edoc::testing
