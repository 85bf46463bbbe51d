// Which rows the worklist's union selects for a user: the three sources of every
// kind, the situations, the company and supplier filters, the items that never
// show, and the columns around the union.
#include "AprovacaoFixture.h"

#include "finance/payables/approvals/ListaAprovacao.h"
#include "finance/payables/approvals/ListaAprovacaoTotais.h"
#include "platform/db/PagedQuery.h"
#include "platform/values/Format.h"

namespace torka::payables::testing {
namespace {

class ListaAprovacaoTeste : public AprovacaoFixture {
protected:
    // "T30001 M30001 ..." of the list as the user sees it, in list order.
    QString lista(const char* usuario, ListaSituacao situacao, double empresa = 0, double fornecedor = 0)
    {
        as(usuario);
        db::Query q(QStringLiteral("Data_Base"));
        FiltroLista filtro;
        filtro.Lista = situacao;
        filtro.Empresa = empresa;
        filtro.Fornecedor = fornecedor;
        filtro.Inicio = DateTime::fromParts({2026, 12, 1, 0, 0, 0});
        filtro.Fim = DateTime::fromParts({2026, 12, 31, 0, 0, 0});
        PreparaListaAprovacao(q, filtro);
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next())
            linhas << q.FieldByName(QStringLiteral("TIPO")).AsString() + q.FieldByName(QStringLiteral("CHAVE")).AsString();
        q.Close();
        return linhas.join(QLatin1Char(' '));
    }
    using AprovacaoFixture::exec;
    void exec(const char* sql) { database->Execute(QString::fromUtf8(sql)); }

    static FiltroLista filtro(ListaSituacao situacao)
    {
        return FiltroLista{situacao, 0, 0, DateTime::fromParts({2026, 12, 1, 0, 0, 0}), DateTime::fromParts({2026, 12, 31, 0, 0, 0})};
    }
    // Each row of a dataset as "FIELD=value ..." over the whole list's columns but its totals.
    static QString linha(const db::Dataset& d, const db::Dataset& inteira)
    {
        QStringList campos;
        for (int i = 0; i < inteira.FieldCount(); ++i) {
            const QString nome = inteira.Fields(i).FieldName();
            if (nome != QLatin1String("VALOR_TOTAL") && nome != QLatin1String("TOTAL_DE_ITENS"))
                campos << nome + u'=' + d.FieldByName(nome).AsString();
        }
        return campos.join(u' ');
    }
    // The screen's list read a page of `pagina` rows at a time against the whole list read at
    // once: the same rows in the same order, every column alike.
    void comparaPaginas(const char* usuario, ListaSituacao situacao, int pagina)
    {
        as(usuario);
        db::Query inteira(QStringLiteral("Data_Base"));
        PreparaListaAprovacao(inteira, filtro(situacao));
        db::PagedQuery paginada(QStringLiteral("Data_Base"));
        paginada.FirstPageRows = paginada.PageRows = pagina;
        PreparaListaPaginada(paginada, filtro(situacao));
        inteira.Open();
        paginada.Open();
        for (; !inteira.Eof(); inteira.Next(), paginada.Next()) {
            ASSERT_FALSE(paginada.Eof()) << "the pages end before the list: " << linha(inteira, inteira).toStdString();
            EXPECT_EQ(linha(paginada, inteira), linha(inteira, inteira));
        }
        EXPECT_TRUE(paginada.Eof()) << "a row after the list's end: " << linha(paginada, inteira).toStdString();
    }
    // The footer's totals from the aggregate against the whole list added up row by row, as
    // the grid adds the rows it holds: every summary of VALOR and VALOR_ATUALIZADO alike, and
    // the list's own VALOR_TOTAL and TOTAL_DE_ITENS.
    void comparaTotais(const char* usuario, FiltroLista f)
    {
        as(usuario);
        db::Query inteira(QStringLiteral("Data_Base"));
        PreparaListaAprovacao(inteira, f);
        ui::SummaryAccumulator valor, atualizado;
        Variant total;
        int itens = 0;
        for (inteira.Open(); !inteira.Eof(); inteira.Next()) {
            valor.Add(inteira.FieldValues(QStringLiteral("VALOR")));
            atualizado.Add(inteira.FieldValues(QStringLiteral("VALOR_ATUALIZADO")));
            total = inteira.FieldValues(QStringLiteral("VALOR_TOTAL"));
            itens = inteira.FieldByName(QStringLiteral("TOTAL_DE_ITENS")).AsInteger();
        }
        TotaisListaAprovacao totais;
        totais.SetFiltro(f);
        totais.Restart();
        EXPECT_TRUE(totais.Continue(0));
        for (ui::SummaryKind kind : {ui::SummaryKind::Count, ui::SummaryKind::Sum, ui::SummaryKind::Min, ui::SummaryKind::Max,
                                     ui::SummaryKind::Average}) {
            SCOPED_TRACE(static_cast<int>(kind));
            EXPECT_EQ(totais.Summary(QStringLiteral("VALOR"), kind).AsString(), valor.Result(kind).AsString());
            EXPECT_EQ(totais.Summary(QStringLiteral("VALOR_ATUALIZADO"), kind).AsString(), atualizado.Result(kind).AsString());
        }
        EXPECT_EQ(totais.Summary(QStringLiteral("CODIGO_EMPRESA"), ui::SummaryKind::Count).AsInteger(), itens);
        EXPECT_EQ(totais.Summary(QStringLiteral("VALOR"), ui::SummaryKind::Sum).AsString(),
                  itens ? Variant(RoundHalfUp(total.AsFloat(), 4)).AsString() : QString());
    }
};

// ALICE is ANA's superior: ANA's items come through the subordinates' source,
// ALICE's own title through her own.
TEST_F(ListaAprovacaoTeste, SourcesAndSituations)
{
    struct Caso {
        const char* usuario;
        ListaSituacao situacao;
        double empresa;
        const char* linhas;
    };
    const Caso casos[] = {
        {"ALICE", ListaSituacao::Pendentes, 0, "M30001 I30001 O30001 T30001 T30002 T30003 T30005"},
        {"ALICE", ListaSituacao::Pendentes, 2, "T30005"},
        {"ALICE", ListaSituacao::Vistados, 0, "T30004"},
        {"ALICE", ListaSituacao::Aprovados, 0, ""},
        {"ANA", ListaSituacao::Pendentes, 1, "M30001 I30001 O30001 T30001 T30002"},
        {"VITOR", ListaSituacao::Pendentes, 0, ""},
        {"BETO", ListaSituacao::Pendentes, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + LetraSituacao(c.situacao).toStdString() + " " + std::to_string(c.empresa));
        EXPECT_EQ(lista(c.usuario, c.situacao, c.empresa), QString::fromUtf8(c.linhas));
    }
}

// A redirected item shows once, for its new user; a subordinate's movement,
// instruction or occurrence redirected elsewhere leaves the superior's list, a
// subordinate's title stays in it.
TEST_F(ListaAprovacaoTeste, RedirectedItems)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET USUARIO_REDIRECIONAMENTO = 'VITOR' WHERE SEQUENCIAL_TITULO_PAGAR = 30002");
    exec("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET USUARIO_REDIRECIONAMENTO = 'VITOR'");
    exec("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET USUARIO_REDIRECIONAMENTO = 'ALICE'");
    EXPECT_EQ(lista("VITOR", ListaSituacao::Pendentes), QStringLiteral("M30001 T30002"));
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("I30001 O30001 T30001 T30002 T30003 T30005"));
}

// The supplier keeps only titles and occurrences of that supplier; movements and
// instructions stay whatever the supplier.
TEST_F(ListaAprovacaoTeste, SupplierFilter)
{
    exec("INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (30010, 'Curtume Sul')");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 30010 WHERE SEQUENCIAL_TITULO_PAGAR IN (30001, 30002)");
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes, 0, 30010), QStringLiteral("M30001 I30001 O30001 T30001 T30002"));
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes, 0, 30011), QStringLiteral("M30001 I30001"));
}

TEST_F(ListaAprovacaoTeste, ItemsThatNeverShow)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'P' WHERE SEQUENCIAL_TITULO_PAGAR = 30001");
    exec("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30003");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = DATE '2026-12-01' WHERE SEQUENCIAL_TITULO_PAGAR = 30005");
    exec("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES (30001, 1, 'A')");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 30001 WHERE SEQUENCIAL_TITULO_PAGAR = 30002");
    exec("UPDATE TORKA_FIN.HISTORICO_BANCARIO SET SOLICITA_APROVACAO = 0");
    exec("UPDATE TORKA_FIN.INSTRUCAO_COBRANCA SET NECESSITA_APROVACAO = 0");
    // The occurrence follows its title's origin and invoice.
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QString());
    exec("UPDATE TORKA_MAT.NOTA_ENTRADA SET SITUACAO = 'F'");
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("O30001 T30002"));
}

// The footer asks whether an item has cost lines and approvals otherwise than the list (by
// the tables' indexes): it still leaves out what the list leaves out and keeps what it keeps.
// A title with two cost lines counts once, one without any not at all; an approval of the user
// leaves the item out, a visa or another user's approval does not; the approvals of the other
// kinds have no title, the instruction without a key none of its own.
TEST_F(ListaAprovacaoTeste, TotalsCountWhatTheListCounts)
{
    exec("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
         "VALUES (30099, 30002, '3205', 50)");
    exec("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30003");
    exec("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
         "DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES (NULL, 30001, 30001, DATE '2026-11-11', 'ANA', 'N')");
    for (const char* registro : {"(30091, 30001, NULL, 'A', 'ALICE')", "(30092, 30002, NULL, 'V', 'ALICE')",
                                 "(30093, 30005, NULL, 'A', 'BETO')", "(30094, NULL, 30001, 'A', 'BETO')"})
        exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
                            "SEQUENCIAL_MOVIMENTO_BANCARIO, TIPO, USUARIO, DATA) VALUES %1")
                 .arg(QString::fromLatin1(registro).replace(QLatin1Char(')'), QStringLiteral(", DATE '2026-11-20')"))));
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("M30001 I30001 I O30001 T30002 T30005"));
    for (const char* usuario : {"ALICE", "ANA", "BETO"})
        for (ListaSituacao situacao : {ListaSituacao::Pendentes, ListaSituacao::Vistados}) {
            SCOPED_TRACE(std::string(usuario) + " " + LetraSituacao(situacao).toStdString());
            comparaTotais(usuario, filtro(situacao));
        }
}

// An approver of an item that needs more approvals no longer sees it pending or
// visaed, but does among the approved items of the period.
TEST_F(ListaAprovacaoTeste, AnApproverSeesTheItemOnlyAmongTheApproved)
{
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    db::oracle::OracleDialect::stateOf(*session)->fixedClock = "2026-12-10 10:00:00";
    as("ALICE");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30001, 1)")), QString());
    EXPECT_EQ(lista("ALICE", ListaSituacao::Vistados), QStringLiteral("T30004"));
    EXPECT_EQ(lista("BETO", ListaSituacao::Vistados), QString());
    exec("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (4, 1, 1)");
    EXPECT_EQ(lista("BETO", ListaSituacao::Vistados), QStringLiteral("T30001 T30004"));
    as("BETO");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30001, 1)")), QString());
    EXPECT_EQ(lista("ALICE", ListaSituacao::Aprovados), QStringLiteral("T30001"));
}

TEST_F(ListaAprovacaoTeste, ColumnsAroundTheUnion)
{
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Vistados, 0, 0, {}, {}});
    q.Open();
    ASSERT_FALSE(q.Eof());
    struct Coluna {
        const char* campo;
        const char* valor;
    };
    // T30004 (closed January) comes after T30001 by due date.
    const Coluna t30001[] = {
        {"CHAVE", "30001"}, {"DESCRICAO_TIPO", "TIT"}, {"ESPECIE", "DUP - NF-1"}, {"USUARIO_VISTO", "VITOR"},
        {"CRIACAO", "ANA"}, {"SITUACAO_FECHAMENTO", "N"}, {"TOTAL_DE_ITENS", "2"}, {"VALOR_TOTAL", "1900,5"},
        {"VALOR_ATUALIZADO", "1500,5"}, {"OBSERVACAO", " (Empenho:Matéria-prima) "}, {"TITULO_CONVERTIDO", "0"},
        {"APROVACAO_MODO", "N"},
    };
    for (const Coluna& c : t30001)
        EXPECT_EQ(q.FieldByName(QLatin1String(c.campo)).AsString(), QString::fromUtf8(c.valor)) << c.campo;
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE")).AsString(), QStringLiteral("30004"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO_FECHAMENTO")).AsString(), QStringLiteral("S"));
}

// A title's cost lines, with or without an accounting history, each once, by cost object.
TEST_F(ListaAprovacaoTeste, CostLinesWithOrWithoutAHistory)
{
    exec("INSERT INTO TORKA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (7, 70, 'Compra de insumos')");
    exec("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR, "
         "ID_HISTORICO) SELECT 30090, 30001, CODIGO_EMPENHO, 25, 7 FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30001");
    exec("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR, "
         "ID_HISTORICO) SELECT 30091, 30001, CODIGO_EMPENHO, 5, 99 FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = 30090");
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(TextoCustoTitulo());
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(30001);
    QStringList valores;
    for (q.Open(); !q.Eof(); q.Next())
        valores << q.FieldByName(QStringLiteral("VALOR")).AsString();
    valores.sort();
    EXPECT_EQ(valores.join(u' '), QStringLiteral("1.500,50 25,00 5,00"));  // thousands grouped, as every amount shown
}

// A title whose purchase invoice is of a category that asks for it shows the invoice's items
// after its observation; commas leave the joined list.
TEST_F(ListaAprovacaoTeste, AnInvoiceCategoryAddsItsItemsToTheObservation)
{
    exec("INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, CONCAT_DESC_SERV_APROV_TITULO) VALUES (1, 'Frete', 1)");
    exec("INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, CONCAT_DESC_SERV_APROV_TITULO) VALUES (2, 'Compra', 0)");
    exec("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, ID_CATEGORIA) VALUES (9001, 1, 'F', 1)");
    exec("INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (71, 'Frete São Paulo, capital')");
    exec("INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (9001, 71, 1)");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 9001 WHERE SEQUENCIAL_TITULO_PAGAR = 30001");
    auto observacao = [&] {
        as("ALICE");
        db::Query q(QStringLiteral("Data_Base"));
        PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Pendentes, 0, 0, {}, {}});
        q.Open();
        for (; !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("T") &&
                q.FieldByName(QStringLiteral("CHAVE")).AsInteger() == 30001)
                return q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
        return QStringLiteral("<not listed>");
    };
    EXPECT_EQ(observacao(), QString::fromUtf8(" (Empenho:Matéria-prima) \rFRETE:\r71 - Frete São Paulo capital"));
    exec("UPDATE TORKA_MAT.NOTA_ENTRADA SET ID_CATEGORIA = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    EXPECT_EQ(observacao(), QString::fromUtf8(" (Empenho:Matéria-prima) "));
}

// Items of every kind due on the same day come by kind and key; the totals on every row
// are those of the rows the list gives: a purchase title whose invoice is not closed is
// neither listed nor counted.
TEST_F(ListaAprovacaoTeste, OrderAndTotalsOfTheRowsListed)
{
    exec("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA, "
         "VALOR, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, USUARIO_CRIACAO, SITUACAO_APROVACAO) "
         "VALUES (30003, 1, 2, DATE '2026-12-20', 25, 'DB', 1, 'ANA', 'N')");
    exec("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
         "DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES (30002, 30001, 30001, DATE '2026-12-20', 'ANA', 'N')");
    exec("INSERT INTO TORKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, DATA, "
         "USUARIO, SITUACAO_APROVACAO) VALUES (30002, 30001, 30001, DATE '2026-12-20', 'ANA', 'N')");
    exec("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO) "
         "VALUES (30001, 1, DATE '2026-11-30', 'A')");
    exec("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO) "
         "VALUES (30002, 1, DATE '2026-11-30', 'F')");
    for (const char* titulo : {"(30006, 10, 30001)", "(30007, 40, 30002)"}) {
        exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                            "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, USUARIO_CRIACAO, "
                            "SITUACAO_APROVACAO) VALUES %1")
                 .arg(QString::fromLatin1(titulo).replace(QLatin1Char(')'),
                                                          QStringLiteral(", 1, 'NF-M', 1, DATE '2026-11-06', DATE '2026-12-20', 'M', "
                                                                         "'ANA', 'N')"))));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                            "VALOR) SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, '3101', VALOR FROM TORKA_FIN.TITULO_PAGAR "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                 .arg(QString::fromLatin1(titulo).mid(1, 5)));
    }
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Pendentes, 0, 0, {}, {}});
    QStringList linhas;
    for (q.Open(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1%2 %3 %4 %5")
                      .arg(q.FieldByName(QStringLiteral("TIPO")).AsString(), q.FieldByName(QStringLiteral("CHAVE")).AsString(),
                           q.FieldByName(QStringLiteral("VALOR_TOTAL")).AsString(),
                           q.FieldByName(QStringLiteral("TOTAL_DE_ITENS")).AsString(),
                           q.FieldByName(QStringLiteral("DATA_LIVRO_NOTA")).AsString());
    // 75 + 25 + 1500.5 + 40 + 200 + 300 + 500, over eleven rows.
    const char* const esperadas[] = {
        "M30001 2640,5 11 ", "I30001 2640,5 11 ", "O30001 2640,5 11 ", "I30002 2640,5 11 ",
        "M30003 2640,5 11 ", "O30002 2640,5 11 ", "T30001 2640,5 11 ", "T30007 2640,5 11 30/11/2026",
        "T30002 2640,5 11 ", "T30003 2640,5 11 ", "T30005 2640,5 11 ",
    };
    QStringList esperado;
    for (const char* e : esperadas)
        esperado << QString::fromLatin1(e);
    EXPECT_EQ(linhas.join(QLatin1Char('\n')), esperado.join(QLatin1Char('\n')));
}

// An instruction's key may repeat or be missing: each row still shows its own
// instruction's description and observation.
TEST_F(ListaAprovacaoTeste, EachRowShowsItsOwnItem)
{
    exec("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
         "COMPLEMENTO_NUMERICO, DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO, OBSERVACAO) "
         "VALUES (30001, 30001, 30001, 7, DATE '2026-11-15', 'ANA', 'N', 'segunda')");
    exec("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
         "COMPLEMENTO_NUMERICO, DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO, OBSERVACAO) "
         "VALUES (NULL, 30001, 30001, 8, DATE '2026-11-16', 'ANA', 'N', 'sem chave')");
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Pendentes, 1, 0, {}, {}});
    QStringList linhas;
    for (q.Open(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("I"))
            linhas << QStringLiteral("%1: %2 %3")
                          .arg(q.FieldByName(QStringLiteral("CHAVE")).AsString(),
                               q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString(),
                               q.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    EXPECT_EQ(linhas.join(QLatin1Char('\n')), QStringLiteral("30001: Abatimento () \n"
                                                             "30001: Abatimento (7) segunda\n"
                                                             ": Abatimento (8) sem chave"));
}

// The approvers' filter: outside "Aprovados" an item leaves the list of a user who is
// its first or second approver, or the last of more than two ("A" records in id order);
// visas, refusals and the approvals in between do not count. Company 1 needs three
// approvals here; DAVI and ELIS approve as well, and ALICE, BETO, DAVI and ELIS are
// all ANA's superiors. The records are signed through the package, one step of every
// item in turn, so an item's ids have other items' between them.
class FiltroAprovadores : public ListaAprovacaoTeste {
protected:
    struct Item {
        const char* tipo;
        double chave;
        const char* passos;  // "V:VITOR A:ALICE R:BETO" in order
    };

    void SetUp() override
    {
        ListaAprovacaoTeste::SetUp();
        exec("UPDATE TORKA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 3 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
             "VALUES ('DAVI', 6, 'Davi Aprovador', 1, 'A')");
        exec("INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
             "VALUES ('ELIS', 7, 'Elis Aprovadora', 1, 'A')");
        for (int superior : {4, 6, 7})
            exec(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, "
                                "APROVACAO_TITULO) VALUES (%1, 1, 1)")
                     .arg(superior));
        for (int chave = 30011; chave <= 30022; ++chave) {
            exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                                "SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, "
                                "SITUACAO_APROVACAO) VALUES (%1, 1, 'NF-%1', 1, DATE '2026-11-06', DATE '2026-12-25', 100, 'D', "
                                "'ANA', 'N')")
                     .arg(chave));
            exec(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, %1, '3101', '110', 100)")
                     .arg(chave));
        }
        exec("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA, VALOR, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, CODIGO_EMPENHO, DOCUMENTO, NOMINAL, USUARIO_CRIACAO, "
             "SITUACAO_APROVACAO) VALUES (30002, 1, 2, DATE '2026-11-13', 80, 'DB', 1, '3205', 'TAR-12', 'Banco do Brasil', "
             "'ANA', 'N')");

        // Every kind has the key 30001: each one's record is another user's.
        const Item itens[] = {
            {"T", 30001, "V:VITOR A:ELIS"},
            {"M", 30001, "V:VITOR A:ALICE"},
            {"I", 30001, "A:BETO"},
            {"O", 30001, "V:VITOR A:DAVI"},
            {"M", 30002, "V:VITOR A:DAVI"},
            {"T", 30011, "V:VITOR"},
            {"T", 30012, "V:VITOR A:ALICE A:BETO"},
            {"T", 30013, "V:VITOR A:ALICE A:BETO A:DAVI"},
            {"T", 30014, "V:VITOR A:ALICE A:BETO A:DAVI R:ELIS"},
            {"T", 30015, "V:VITOR A:ALICE A:BETO A:DAVI R:ELIS A:ELIS"},
            {"T", 30016, "V:VITOR A:ALICE A:BETO A:DAVI R:ELIS A:ELIS A:ALICE"},
            {"T", 30017, "V:ALICE A:BETO"},
            {"T", 30018, "R:ALICE A:BETO"},
            {"T", 30019, "V:VITOR A:BETO"},
            {"T", 30020, "V:VITOR"},
        };
        db::oracle::OracleDialect::stateOf(*session)->fixedClock = "2026-12-10 10:00:00";
        for (int passo = 0;; ++passo) {
            bool algum = false;
            for (const Item& item : itens) {
                const QStringList passos = QString::fromLatin1(item.passos).split(QLatin1Char(' '));
                if (passo >= passos.size())
                    continue;
                algum = true;
                const QString acao = passos[passo].section(QLatin1Char(':'), 0, 0);
                as(passos[passo].section(QLatin1Char(':'), 1).toLatin1().constData());
                const QString verbo = acao == QLatin1String("V") ? QStringLiteral("VISTAR")
                                      : acao == QLatin1String("A") ? QStringLiteral("APROVAR")
                                                                   : QStringLiteral("NAO_APROVAR");
                const QString sufixo = QLatin1String(item.tipo) == QLatin1String("M")   ? QStringLiteral("_MOVIMENTO")
                                       : QLatin1String(item.tipo) == QLatin1String("I") ? QStringLiteral("_INSTRUCAO")
                                       : QLatin1String(item.tipo) == QLatin1String("O") ? QStringLiteral("_OCORRENCIA")
                                                                                        : QString();
                const QString bloco = QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.%1%2(%3%4)")
                                          .arg(verbo, sufixo, QString::number(item.chave, 'f', 0),
                                               acao == QLatin1String("A") ? QStringLiteral(", 1") : QString());
                ASSERT_EQ(call(bloco), QString()) << bloco.toStdString() << " by " << passos[passo].toStdString();
            }
            if (!algum)
                break;
        }
        exec("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET USUARIO_REDIRECIONAMENTO = 'DAVI' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 30002");
        exec("UPDATE TORKA_FIN.TITULO_PAGAR SET USUARIO_REDIRECIONAMENTO = 'BETO' WHERE SEQUENCIAL_TITULO_PAGAR = 30019");
        exec("UPDATE TORKA_FIN.TITULO_PAGAR SET USUARIO_REDIRECIONAMENTO = 'VITOR' WHERE SEQUENCIAL_TITULO_PAGAR = 30020");
        // Two pending titles with records whose ids are not in the order they were
        // written: the first is the lowest id, the last the highest.
        const char* const registros[] = {
            "(990, 30021, 'A', 'DAVI')", "(985, 30021, 'R', 'BETO')", "(980, 30021, 'A', 'ELIS')",
            "(995, 30022, 'A', 'ALICE')", "(970, 30022, 'A', 'BETO')", "(975, 30022, 'A', 'DAVI')",
        };
        for (const char* r : registros)
            exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
                                "TIPO, USUARIO, DATA) VALUES %1")
                     .arg(QString::fromLatin1(r).replace(QLatin1Char(')'), QStringLiteral(", DATE '2026-11-20')"))));
    }
};

TEST_F(FiltroAprovadores, WhoSeesEachItemInEachList)
{
    struct Caso {
        const char* usuario;
        ListaSituacao situacao;
        const char* linhas;
    };
    const Caso casos[] = {
        // Pendentes: T30021 approved by ELIS then DAVI (by id), T30022 by BETO, DAVI and
        // ALICE last; T30003 is ALICE's own.
        {"ANA", ListaSituacao::Pendentes, "T30002 T30005 T30021 T30022"},
        {"ALICE", ListaSituacao::Pendentes, "T30002 T30003 T30005 T30021"},
        {"BETO", ListaSituacao::Pendentes, "T30002 T30005 T30021"},
        {"DAVI", ListaSituacao::Pendentes, "T30002 T30005"},
        {"ELIS", ListaSituacao::Pendentes, "T30002 T30005 T30022"},
        {"VITOR", ListaSituacao::Pendentes, ""},
        // Vistados: the creator sees every item; a redirected movement only its creator
        // and its new user, who approved it; an approver with a visa or a refusal of
        // their own still sees the item; with four or five approvals the ones between
        // the second and the last still see it.
        {"ANA", ListaSituacao::Vistados,
         "M30001 I30001 O30001 M30002 T30001 T30004 T30011 T30012 T30015 T30016 T30017 T30018 T30019 T30020"},
        {"ALICE", ListaSituacao::Vistados, "I30001 O30001 T30001 T30004 T30011 T30017 T30018 T30019 T30020"},
        {"BETO", ListaSituacao::Vistados, "M30001 O30001 T30001 T30004 T30011 T30020"},
        {"DAVI", ListaSituacao::Vistados,
         "M30001 I30001 T30001 T30004 T30011 T30012 T30015 T30016 T30017 T30018 T30019 T30020"},
        {"ELIS", ListaSituacao::Vistados, "M30001 I30001 O30001 T30004 T30011 T30012 T30016 T30017 T30018 T30019 T30020"},
        {"VITOR", ListaSituacao::Vistados, "T30020"},
        // Aprovados keeps its approvers.
        {"ANA", ListaSituacao::Aprovados, "T30013"},
        {"ALICE", ListaSituacao::Aprovados, "T30013"},
        {"BETO", ListaSituacao::Aprovados, "T30013"},
        {"DAVI", ListaSituacao::Aprovados, "T30013"},
        {"ELIS", ListaSituacao::Aprovados, "T30013"},
        {"VITOR", ListaSituacao::Aprovados, ""},
        // Não Aprovados: T30014 approved by ALICE, BETO and DAVI, refused by ELIS.
        {"ANA", ListaSituacao::NaoAprovados, "T30014"},
        {"ALICE", ListaSituacao::NaoAprovados, ""},
        {"BETO", ListaSituacao::NaoAprovados, ""},
        {"DAVI", ListaSituacao::NaoAprovados, ""},
        {"ELIS", ListaSituacao::NaoAprovados, "T30014"},
        {"VITOR", ListaSituacao::NaoAprovados, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + LetraSituacao(c.situacao).toStdString());
        EXPECT_EQ(lista(c.usuario, c.situacao), QString::fromUtf8(c.linhas));
    }
}

// The list a page at a time gives the whole list row for row, whatever the page's size, for
// every user and list of the fixture: items of every kind, several on one day, approvals
// and redirections.
TEST_F(FiltroAprovadores, PagesGiveTheWholeList)
{
    for (const char* usuario : {"ANA", "ALICE", "BETO", "DAVI", "VITOR"})
        for (ListaSituacao situacao :
             {ListaSituacao::Pendentes, ListaSituacao::Vistados, ListaSituacao::Aprovados, ListaSituacao::NaoAprovados})
            for (int pagina : {1, 2, 5, 200}) {
                SCOPED_TRACE(std::string(usuario) + " " + LetraSituacao(situacao).toStdString() + " pages of " +
                             std::to_string(pagina));
                comparaPaginas(usuario, situacao, pagina);
            }
}

// The footer's totals by aggregate are the whole list's added up row by row, for every user
// and list of the fixture, with and without the company and the supplier chosen. Titles with
// cents, fines, daily interest and a discount up to today make the updated values differ
// from the values, and from those of another day.
TEST_F(FiltroAprovadores, TotalsAreTheWholeListsAddedUp)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET VALOR = VALOR + MOD(SEQUENCIAL_TITULO_PAGAR, 7) * 0.13, "
         "MULTA = MOD(SEQUENCIAL_TITULO_PAGAR, 3) * 1.5, MORA_DIARIA = 0.07, DATA_VENCIMENTO = DATE '2026-12-01', "
         "DATA_VENCIMENTO_ORIGINAL = NULL "
         "WHERE MOD(SEQUENCIAL_TITULO_PAGAR, 2) = 0");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DESCONTO = 2.25, DATA_DESCONTO = DATE '2026-12-10' "
         "WHERE MOD(SEQUENCIAL_TITULO_PAGAR, 2) = 1");
    exec("INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (30010, 'Curtume Sul')");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 30010 WHERE MOD(SEQUENCIAL_TITULO_PAGAR, 3) = 0");
    for (const char* usuario : {"ANA", "ALICE", "BETO", "DAVI", "ELIS", "VITOR"})
        for (ListaSituacao situacao :
             {ListaSituacao::Pendentes, ListaSituacao::Vistados, ListaSituacao::Aprovados, ListaSituacao::NaoAprovados})
            for (const auto& [empresa, fornecedor] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{2.0, 0.0},
                                                       std::pair{0.0, 30010.0}}) {
                SCOPED_TRACE(std::string(usuario) + " " + LetraSituacao(situacao).toStdString() + " company " +
                             std::to_string(empresa) + " supplier " + std::to_string(fornecedor));
                FiltroLista f = filtro(situacao);
                f.Empresa = empresa;
                f.Fornecedor = fornecedor;
                comparaTotais(usuario, f);
            }
}

// The footer takes a title's updated value from the row its selection reads, and a
// subordinate's item by its creator's user name. Titles with each part of the amount
// (abatement, fixed interest, boleto fee, a fine and daily interest counted from the original
// due date, a percentage discount of half a cent, a daily discount, a negative abatement and a
// payment without settlement) and titles of a creator who is no employee, of a subordinate
// whose titles the superior does not approve and of no creator: before, on and after their
// days, the totals are the list's rows added up, for every user and for one who is no employee.
TEST_F(FiltroAprovadores, TotalsOfEveryPartOfTheAmountAndEveryCreator)
{
    exec("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (3, 5, 0)");
    struct Titulo {
        int chave;
        const char* criador;
        const char* colunas;
    };
    const Titulo titulos[] = {
        {30031, "'ANA'", "ABATIMENTO = 12.34, VALOR_JUROS = 1.07, TAXA_BOLETO = 2.5"},
        {30032, "'ANA'", "MULTA = 3.21, MORA_DIARIA = 0.13, DATA_VENCIMENTO_ORIGINAL = DATE '2026-12-05'"},
        {30033, "'ANA'", "TIPO_DESCONTO = 'P', DESCONTO = 5, DATA_DESCONTO = DATE '2026-12-12', VALOR = 100.1"},
        {30034, "'ANA'", "DESCONTO_DIARIO = 0.11, DESCONTO = 7, DATA_DESCONTO = DATE '2026-12-01'"},
        {30035, "'ANA'", "VALOR_PAGO = 40, ABATIMENTO = -3, TIPO_DESCONTO = 'V', DESCONTO = 0.5, DATA_DESCONTO = DATE '2026-12-20'"},
        {30036, "'ZECA'", "MULTA = 1"},
        {30037, "'CAIO'", "MULTA = 2"},
        {30038, "NULL", "MULTA = 4"},
    };
    for (const Titulo& t : titulos) {
        exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                            "SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, "
                            "SITUACAO_APROVACAO) VALUES (%1, 1, 'NF-%1', 1, DATE '2026-11-06', DATE '2026-12-15', "
                            "1000 + MOD(%1, 10) * 0.37, 'D', %2, 'N')")
                 .arg(t.chave)
                 .arg(QLatin1String(t.criador)));
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                 .arg(QLatin1String(t.colunas))
                 .arg(t.chave));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                            "CODIGO_EMPENHO, VALOR) VALUES (%1, %1, '3101', 100)")
                 .arg(t.chave));
    }
    const QString pendentes = lista("ALICE", ListaSituacao::Pendentes);
    for (const char* chave : {"T30031", "T30032", "T30033", "T30034", "T30035"})
        EXPECT_TRUE(pendentes.contains(QLatin1String(chave))) << pendentes.toStdString();
    for (const char* chave : {"T30036", "T30037", "T30038"})
        EXPECT_FALSE(pendentes.contains(QLatin1String(chave))) << pendentes.toStdString();
    for (const char* dia : {"2026-11-30 08:00:00", "2026-12-05 23:59:00", "2026-12-12 10:00:00", "2026-12-15 10:00:00",
                            "2026-12-28 10:00:00"}) {
        db::oracle::OracleDialect::stateOf(*session)->fixedClock = dia;
        for (const char* usuario : {"ANA", "ALICE", "BETO", "CAIO", "ZECA"})
            for (ListaSituacao situacao : {ListaSituacao::Pendentes, ListaSituacao::Vistados}) {
                SCOPED_TRACE(std::string(dia) + " " + usuario + " " + LetraSituacao(situacao).toStdString());
                comparaTotais(usuario, filtro(situacao));
            }
    }
}

// Instructions whose keys repeat or are missing, on the day of the other kinds' items: the
// pages continue exactly after their last row. An item is in the list, or not, by its key.
TEST_F(ListaAprovacaoTeste, PagesContinueAfterRepeatedAndMissingKeys)
{
    for (const char* valores : {"(30001, 7, 'segunda')", "(NULL, 8, 'sem chave')", "(NULL, 9, 'outra sem chave')",
                                "(30000, 10, 'menor')"})
        exec(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, COMPLEMENTO_NUMERICO, OBSERVACAO, "
                            "SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO) "
                            "SELECT %1 FROM DUAL")
                 .arg(QString::fromLatin1(valores).mid(1).chopped(1) + QStringLiteral(", 30001, 30001, DATE '2026-11-11', 'ANA', 'N'")));
    exec("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DATA = DATE '2026-11-11'");
    exec("UPDATE TORKA_FIN.HISTORICO_OCORRENCIA SET DATA = DATE '2026-11-11'");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('11/11/2026 15:30', 'DD/MM/YYYY HH24:MI') "
         "WHERE SEQUENCIAL_TITULO_PAGAR IN (30001, 30002)");
    ASSERT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("I30000 I30001 I30001 I I M30001 O30001 T30001 T30002 T30003 T30005"));
    for (int pagina : {1, 2, 3, 4})
        comparaPaginas("ALICE", ListaSituacao::Pendentes, pagina);
    comparaTotais("ALICE", filtro(ListaSituacao::Pendentes));
    as("ALICE");
    for (const auto& [chave, listado] : {std::pair{30001.0, true}, std::pair{30003.0, true}, std::pair{30004.0, false},
                                         std::pair{99999.0, false}})
        EXPECT_EQ(ChaveNaLista(filtro(ListaSituacao::Pendentes), Variant(chave)), listado) << chave;
}

// The visa and approver columns of every item, as its creator sees them.
TEST_F(FiltroAprovadores, ApproverColumns)
{
    const char* const esperado[] = {
        // TIPO CHAVE: USUARIO_VISTO USUARIO_APROVACAO APROVACAO1 APROVACAO2 APROVACAO3
        "T30002: - - - - -", "T30005: - - - - -", "T30021: - ELIS ELIS DAVI -", "T30022: - BETO BETO DAVI ALICE",
        "M30001: VITOR ALICE ALICE - -", "I30001: - BETO BETO - -", "O30001: VITOR DAVI DAVI - -", "M30002: VITOR DAVI DAVI - -",
        "T30001: VITOR ELIS ELIS - -", "T30004: - - - - -", "T30011: VITOR - - - -", "T30012: VITOR ALICE ALICE BETO -",
        "T30015: VITOR ALICE ALICE BETO ELIS", "T30016: VITOR ALICE ALICE BETO ALICE", "T30017: ALICE BETO BETO - -",
        "T30018: - BETO BETO - -", "T30019: VITOR BETO BETO - -", "T30020: VITOR - - - -",
        "T30013: VITOR ALICE ALICE BETO DAVI", "T30014: VITOR ALICE ALICE BETO DAVI",
    };
    QStringList linhas;
    as("ANA");
    for (ListaSituacao situacao :
         {ListaSituacao::Pendentes, ListaSituacao::Vistados, ListaSituacao::Aprovados, ListaSituacao::NaoAprovados}) {
        db::Query q(QStringLiteral("Data_Base"));
        PreparaListaAprovacao(q, FiltroLista{situacao, 0, 0, DateTime::fromParts({2026, 12, 1, 0, 0, 0}),
                                             DateTime::fromParts({2026, 12, 31, 0, 0, 0})});
        for (q.Open(); !q.Eof(); q.Next()) {
            QString linha = q.FieldByName(QStringLiteral("TIPO")).AsString() + q.FieldByName(QStringLiteral("CHAVE")).AsString() +
                            QLatin1Char(':');
            for (const char* campo : {"USUARIO_VISTO", "USUARIO_APROVACAO", "APROVACAO1", "APROVACAO2", "APROVACAO3"}) {
                const QString v = q.FieldByName(QLatin1String(campo)).AsString();
                linha += QLatin1Char(' ') + (v.isEmpty() ? QStringLiteral("-") : v);
            }
            linhas << linha;
        }
    }
    QStringList esperadas;
    for (const char* e : esperado)
        esperadas << QString::fromLatin1(e);
    EXPECT_EQ(linhas.join(QLatin1Char('\n')), esperadas.join(QLatin1Char('\n')));
}

} // namespace
} // namespace torka::payables::testing
