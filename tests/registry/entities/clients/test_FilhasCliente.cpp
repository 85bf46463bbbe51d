// The client's child lists on a database file: each list's row added, changed and deleted in
// the entity editor's transaction is seen by a second process only after the commit; child
// edits of an editor left without OK, or of a process killed half-way, leave nothing; a
// certificate changed meanwhile by someone else is not overwritten; two editors adding a
// client's first price table at once leave one default.
#include "FilhasFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/clients/details/ListaAgentesCliente.h"
#include "registry/entities/clients/details/CobrancaCliente.h"
#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/ContasCliente.h"
#include "registry/entities/clients/details/ContatosCliente.h"
#include "registry/entities/clients/details/DetalhesCliente.h"
#include "registry/entities/clients/details/PdvCliente.h"

#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

using Preenche = std::function<void(db::Query&)>;

void Poe(db::Query& q, const char* campo, const Variant& valor) { q.FieldByName(QLatin1String(campo)).SetValue(valor); }

// One list: its table, how a new row is filled, the column a change sets and to what.
struct Caso {
    // Points at the query list inside a Listas object, so a case can be used only while that
    // object is alive.
    FilhaCliente* lista;
    const char* tabela;
    Preenche preenche;
    // Null when the list has no column to change, as for the CNAEs: the change step is then
    // skipped and the count is paired with a constant 0.
    const char* coluna;
    // An empty Variant clears the column, as for ID_HISTORICO, and its text in the expected result
    // is then empty.
    Variant mudado;
};

// Every list of the client editor, with the rules of each.
struct Listas {
    explicit Listas(CadastroEntidade& e, CadastroCliente& c)
        : ocorrencias(e), especies(e), instrucoes(e), linhas(e), informacoes(e), agentes(e), contasEmpresa(e),
          contasCategoria(e), etiquetas(e), categorias(e), tabelas(e), secoes(e), cnaes(c), contatos(e), cnds(e), anexos(e)
    {
        // The information of supplier 500.
        informacoes.lista.q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(500);
    }
    // The cases hold pointers to this object's own members, so the object must neither move nor
    // die while they are in use. Their order fixes the order of the values in Retrato and in the
    // expected texts, which are all built by walking the same vector.
    std::vector<Caso> Casos()
    {
        // Where the changed value equals the one first written, as with ID_LAYOUT_EXP 1 or
        // ID_SECAO_COMERCIAL 71, the change step writes the same value again and the expected text
        // is still count and value, "1/1" or "1/71".
        return {
            {&ocorrencias.lista, "TORKA_FIN.OCORRENCIA_CLIENTE", [](db::Query& q) { Poe(q, "HISTORICO", Variant(QStringLiteral("LIGOU"))); },
             "HISTORICO", Variant(QStringLiteral("PAGOU"))},
            {&especies.lista, "TORKA_FIN.ESPECIE_COBRANCA_CLIENTE", [](db::Query& q) { Poe(q, "ID_ESPECIE_COBRANCA", Variant(1)); },
             "PADRAO", Variant(1)},
            {&instrucoes.lista, "TORKA_FIN.INSTRUCAO_CLIENTE",
             [](db::Query& q) { Poe(q, "CODIGO_INSTRUCAO_COBRANCA", Variant(11)); }, "COMPLEMENTO", Variant(QStringLiteral("5%"))},
            {&linhas.lista, "TORKA_VEN.LINHA_CLIENTE", [](db::Query& q) { Poe(q, "CODIGO_LINHA", Variant(100)); },
             "LIMITE_DATA_PRODUCAO", Variant(9)},
            {&informacoes.lista, "TORKA_FIN.CLIENTE_FORNECEDOR",
             [](db::Query& q) {
                 // The same supplier that the constructor gives to the query's parameter; the row
                 // must belong to it to be counted as this list's when the list is opened again.
                 Poe(q, "CODIGO_FORNECEDOR", Variant(500));
                 Poe(q, "ID_TIPO_INFORMACAO", Variant(2));
             },
             "VALOR", Variant(QStringLiteral("LIVRE"))},
            {&agentes.lista, "TORKA_FIN.CLIENTE_REPRESENTANTE", [](db::Query& q) { Poe(q, "CODIGO_REPRESENTANTE", Variant(700)); },
             "ROTA_VISITA", Variant(4)},
            {&contasCategoria.lista, "TORKA_VEN.CONTA_CATEGORIA",
             [](db::Query& q) {
                 Poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(51));
                 Poe(q, "NUMERO_CONTA", Variant(1121));
             },
             "ID_HISTORICO", Variant()},
            {&etiquetas.lista, "TORKA_FIN.CLIENTE_ETIQUETA", [](db::Query& q) { Poe(q, "ID_LAYOUT_EXP", Variant(1)); },
             "ID_LAYOUT_EXP", Variant(1)},
            {&categorias.lista, "TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE",
             [](db::Query& q) { Poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(51)); }, "DEFAULT", Variant(1)},
            {&tabelas.lista, "TORKA_FIN.CLIENTE_TABELA_PRECO", [](db::Query& q) { Poe(q, "SEQUENCIAL_TABELA_PRECO", Variant(81)); },
             "PADRAO", Variant(1)},
            {&secoes.lista, "TORKA_VEN.SECAO_COMERCIAL_CLIENTE",
             [](db::Query& q) {
                 Poe(q, "ID_SECAO_COMERCIAL", Variant(71));
                 Poe(q, "NUMERO_TABELA", Variant(10));
             },
             "ID_SECAO_COMERCIAL", Variant(71)},
            {&cnaes.lista, "TORKA_VEN.CNAE_CLIENTE", [](db::Query& q) { Poe(q, "ID_CNAE", Variant(1)); }, nullptr, Variant()},
            {&contatos.lista, "TORKA_FIN.CLIENTE_CONTATO",
             [](db::Query& q) {
                 Poe(q, "NOME", Variant(QStringLiteral("ANA")));
                 Poe(q, "TELEFONE", Variant(QStringLiteral("1133334444")));
                 Poe(q, "DATA_ANIVERSARIO", Variant(DateTime::fromDate(1980, 5, 10)));
             },
             "TELEFONE", Variant(QStringLiteral("1199990000"))},
            {&cnds.lista, "TORKA_FIN.CLIENTE_CND",
             [](db::Query& q) {
                 Poe(q, "NUMERO", Variant(QStringLiteral("CND-1")));
                 Poe(q, "PROTOCOLO", Variant(QStringLiteral("P-1")));
             },
             "PROTOCOLO", Variant(QStringLiteral("P-2"))},
            {&anexos.lista, "TORKA_FIN.ANEXO_CLIENTE", [](db::Query& q) { Poe(q, "OBSERVACAO", Variant(QStringLiteral("CONTRATO"))); },
             "OBSERVACAO", Variant(QStringLiteral("ADITIVO"))},
        };
    }
    OcorrenciasCliente ocorrencias;
    EspeciesCobrancaCliente especies;
    InstrucoesCliente instrucoes;
    LinhasCliente linhas;
    InformacoesCliente informacoes;
    ListaAgentesCliente agentes;
    ContasEmpresaCliente contasEmpresa;
    ContasCategoriaCliente contasCategoria;
    EtiquetasCliente etiquetas;
    CategoriasCliente categorias;
    TabelasPrecoCliente tabelas;
    SecoesCliente secoes;
    CnaesCliente cnaes;
    ContatosCliente contatos;
    CndsCliente cnds;
    AnexosCliente anexos;
};

// "count/value" of every list's table for client 500, in the order of the cases.
QString Retrato(const std::vector<Caso>& casos)
{
    QStringList partes;
    for (const Caso& c : casos)
        partes << QStringLiteral("(SELECT COUNT(*) || '/' || MAX(%1) FROM %2 WHERE CODIGO_CLIENTE = 500)")
                      .arg(c.coluna ? QString::fromLatin1(c.coluna) : QStringLiteral("0"), QLatin1String(c.tabela));
    // Joins the parts into one statement, so a single probe reads all the tables at once. The
    // first part reads COUNT(*) || '/' || MAX(HISTORICO) from the occurrences, giving for example
    // "1/LIGOU", and a space separates it from the next part.
    return QStringLiteral("SELECT ") + partes.join(QStringLiteral(" || ' ' || ")) + QStringLiteral(" FROM DUAL");
}

// Adds one row to every list, each written at once.
void AdicionaEmTodas(std::vector<Caso>& casos)
{
    // Grava gives back an empty text when the row is accepted. A failed ASSERT_EQ leaves only this
    // function, not the test that called it: the remaining lists get no row and the caller goes on
    // with the failure recorded.
    for (Caso& c : casos) {
        c.lista->Abre(500);
        c.lista->Novo();
        c.preenche(c.lista->q);
        ASSERT_EQ(FilhasTest::Grava(*c.lista), QString()) << c.tabela;
    }
}

TEST_F(FilhasTest, CadaListaAdicionaAlteraEExcluiLidaPorOutroProcessoDepoisDaConfirmacao)
{
    Listas listas(*entidade, *cliente);
    auto casos = listas.Casos();
    const QString retrato = Retrato(casos);
    // On a table without rows for the client COUNT is 0 and MAX is NULL, which adds nothing to the
    // text, so each list reads "0/". This holds for the constant 0 as well, since MAX over no rows
    // is NULL whatever the expression.
    const QString vazio = QStringList(QList<QString>(casos.size(), QStringLiteral("0/"))).join(u' ');
    AdicionaEmTodas(casos);
    EXPECT_EQ(Probe(retrato), vazio) << "nothing is seen before the commit";
    ASSERT_TRUE(entidade->Confirma());
    QStringList esperado;
    for (Caso& c : casos) {
        if (c.coluna) {
            // The list still stands on the row added before the commit, so it is edited here
            // without being opened again.
            c.lista->q.Edit();
            Poe(c.lista->q, c.coluna, c.mudado);
            ASSERT_EQ(Grava(*c.lista), QString()) << c.tabela;
        }
        // Built in the same loop as the changes so that both keep the order of the cases:
        // "1/PAGOU" for the occurrences, "1/0" for the CNAEs, and "1/" for the cleared
        // ID_HISTORICO.
        esperado << QStringLiteral("1/") + (c.coluna ? c.mudado.AsString() : QStringLiteral("0"));
    }
    entidade->GaranteTransacao();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(retrato), esperado.join(u' '));
    for (Caso& c : casos) {
        // Opened again so that the row deleted is the one read back from the database; the count
        // of exactly one shows that the change did not add a second row.
        c.lista->Abre(500);
        ASSERT_EQ(c.lista->q.RecordCount(), 1) << c.tabela;
        ASSERT_EQ(Grava([&c] { c.lista->Exclui(); }), QString()) << c.tabela;
    }
    entidade->GaranteTransacao();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(retrato), vazio);
}

TEST_F(FilhasTest, EditorDeixadoSemConfirmarNaoDeixaNada)
{
    Listas listas(*entidade, *cliente);
    auto casos = listas.Casos();
    AdicionaEmTodas(casos);
    // Every row was already written inside the transaction, so the discard has real rows to take
    // back and not just pending edits.
    entidade->Descarta();
    const QString vazio = QStringList(QList<QString>(casos.size(), QStringLiteral("0/"))).join(u' ');
    EXPECT_EQ(Probe(Retrato(casos)), vazio);
}

// Carries the path of the database file to the child. In an ordinary run it is unset and the child
// test skips itself, which matters because its body ends in an endless loop.
const char* const kVariavelFilho = "TORKA_FILHAS_FILHO";

// The child process: adds a row to every list and stops before the entity editor commits,
// until it is killed.
TEST(FilhasFilho, AdicionaAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade e;
    e.Prepara(500, false);
    CadastroCliente c(e);
    c.Abre();
    Listas listas(e, c);
    auto casos = listas.Casos();
    AdicionaEmTodas(casos);
    // Printed only after the rows are written, since the parent kills this process as soon as it
    // reads the marker.
    std::fprintf(stderr, "FILHAS PARADAS\n");
    std::fflush(stderr);
    // Only the kill ends this loop, so no destructor runs and nothing here rolls back in an
    // orderly way; the database itself has to drop the unfinished transaction.
    for (;;)
        QThread::msleep(50);
}

TEST_F(FilhasTest, MortoAntesDaConfirmacaoUmSegundoProcessoNadaVe)
{
    // No row is added through these lists; they only supply the table and column names for the
    // probe.
    Listas listas(*entidade, *cliente);
    const QString retrato = Retrato(listas.Casos());
    // Ends this process's own work on the entity before the child starts writing to the same
    // database file.
    entidade->Descarta();
    QProcess filho;
    // The filter matches both child tests, but only this variable is passed on, so the price-table
    // one skips itself.
    test::startTestChild(filho, QStringLiteral("FilhasFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    QByteArray saida;
    // Without this wait the kill could come before the child had written anything, and the empty
    // result would prove nothing.
    ASSERT_TRUE(test::waitForMarker(filho, "FILHAS PARADAS", saida)) << saida.toStdString();
    filho.kill();
    // The probe must run after the process is really gone, not just after the kill was requested.
    filho.waitForFinished();
    const QString vazio = QStringList(QList<QString>(listas.Casos().size(), QStringLiteral("0/"))).join(u' ');
    EXPECT_EQ(Probe(retrato), vazio);
}

TEST_F(FilhasTest, CertidaoMudadaPorOutroNaoESobrescrita)
{
    CndsCliente cnds(*entidade);
    cnds.lista.Abre(500);
    cnds.lista.Novo();
    // A new certificate is valid by default for 30 days from the server's date, with the time of
    // day cut off: one added on 10 May at 14:20 gets 9 June.
    EXPECT_EQ(F(cnds.lista, "DATA_VALIDADE").AsDateTime(), DataServidor().datePart() + 30);
    F(cnds.lista, "NUMERO").SetAsString(QStringLiteral("CND-1"));
    F(cnds.lista, "PROTOCOLO").SetAsString(QStringLiteral("P-1"));
    ASSERT_EQ(Grava(cnds.lista), QString());
    ASSERT_TRUE(entidade->Confirma());
    // Changes the row behind the list, which still holds the values it wrote itself, with
    // PROTOCOLO as P-1.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE_CND SET PROTOCOLO = 'OUTRO' WHERE CODIGO_CLIENTE = 500"));
    entidade->GaranteTransacao();
    cnds.lista.q.Edit();
    F(cnds.lista, "NUMERO").SetAsString(QStringLiteral("CND-2"));
    // The edit touches only NUMERO while the other change touched only PROTOCOLO, yet it must be
    // refused: a row counts as changed even when the two edits set different columns.
    EXPECT_NE(Grava(cnds.lista), QString());
    EXPECT_TRUE(cnds.lista.EmEdicao()) << "the row stays for correction";
    // Drops the refused edit, so the commit that follows carries nothing from it and the probe
    // finds the first NUMERO beside the other's PROTOCOLO.
    cnds.lista.q.Cancel();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NUMERO || ' ' || PROTOCOLO FROM TORKA_FIN.CLIENTE_CND")), QStringLiteral("CND-1 OUTRO"));
}

const char* const kVariavelTabela = "TORKA_FILHAS_TABELA";

// The second editor: adds the client's table 82 as soon as it may write.
TEST(FilhasFilho, AdicionaTabelaDePreco)
{
    const QByteArray arquivo = qgetenv(kVariavelTabela);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste das duas tabelas";
    const auto database = ConectaFilho(arquivo);
    // Printed before the entity is prepared, so the parent begins its own addition while this
    // process is still on its way to the same client.
    std::fprintf(stderr, "FILHO PRONTO\n");
    std::fflush(stderr);
    CadastroEntidade e;
    e.Prepara(500, false);
    TabelasPrecoCliente tabelas(e);
    tabelas.lista.Abre(500);
    tabelas.Adiciona(Variant(10), true);
    // A failure here makes the child's exit code non-zero, which is how the parent learns of it.
    ASSERT_TRUE(e.Confirma());
}

TEST_F(FilhasTest, DuasPrimeirasTabelasAoMesmoTempoDeixamUmPadrao)
{
    TabelasPrecoCliente tabelas(*entidade);
    // Opened before the child starts, so what this list has read cannot include the child's table.
    tabelas.lista.Abre(500);
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("FilhasFilho.AdicionaTabela*"), {{QString::fromLatin1(kVariavelTabela), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "FILHO PRONTO", saida)) << saida.toStdString();
    tabelas.Adiciona(Variant(10), false);
    ASSERT_TRUE(entidade->Confirma());
    // Waits only after its own commit, because the child may be held back until this transaction
    // ends; waiting earlier could block both.
    ASSERT_TRUE(filho.waitForFinished(60000));
    EXPECT_EQ(filho.exitCode(), 0) << (saida + filho.readAllStandardError()).toStdString();
    // Two rows whose PADRAO adds up to 1 mean one default. Had both editors taken their table for
    // the first, the result would be "2 2"; with no default at all the sum would not be 1.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(PADRAO) FROM TORKA_FIN.CLIENTE_TABELA_PRECO WHERE "
                                   "CODIGO_CLIENTE = 500")),
              QStringLiteral("2 1"));
}

} // namespace
} // namespace torka::registry::testing
