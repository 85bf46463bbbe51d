// The clients of an agent: the not-updated mark, removing marked links stamps them and
// reactivating clears the stamps, only with the maintenance permission; the bulk assignment's options on clients that
// are blocked, unblocked, already linked, removed or of a region without a sector; and two
// workstations linking the same client at once give one link.
#include "AgenteFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/representatives/AdicionaClientes.h"
#include "registry/entities/representatives/ClientesRepresentante.h"

#include <cstdio>

namespace torka::registry::testing {
namespace {

// Exercises an agent's client list and the dialog that links clients in bulk, on top of the agent
// fixture. AbreClientes opens an agent and its list, and its confirmation callback answers yes
// while recording the question, so tests can check both the effect and whether the user was asked.
// The helpers walk the same query that the code under test uses and therefore move its cursor.
// Changes wait in the entity editor's transaction until Confirma. The last pair of tests starts
// two child processes on one database to link the same client at the same moment.
class ClientesAgenteTest : public AgenteTest {
public:
    void AbreClientes(int idEntidade, bool removidos = false)
    {
        Abre(idEntidade);
        // A second call replaces the list object, while perguntas keeps growing, so counts of
        // questions run across the whole test.
        clientes = std::make_unique<ClientesRepresentante>(*agente);
        // Must be set before any removal, which asks through it; the yes lets the removal go
        // ahead.
        clientes->confirma = [this](const QString& p) {
            perguntas << p;
            return true;
        };
        clientes->Abre(removidos);
    }
    // The clients listed, in code order.
    QStringList Codigos()
    {
        // Leaves the cursor past the last row. Sorting as text matches numeric order here because
        // the codes all have three digits.
        QStringList c;
        db::Query& q = clientes->qryClientes;
        for (q.First(); !q.Eof(); q.Next())
            c << q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString();
        c.sort();
        return c;
    }
    void Marca(const QString& codigo)
    {
        db::Query& q = clientes->qryClientes;
        // A failed ASSERT ends this helper but not the calling test, which goes on without the
        // mark.
        ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_CLIENTE"), Variant(codigo.toInt())));
        q.Edit();
        q.FieldByName(QStringLiteral("SELECAO")).SetValue(Variant(1));
        q.Post();
    }
    int Marcados()
    {
        // The marks are 0 or 1, so their sum is the number of marked clients.
        int n = 0;
        db::Query& q = clientes->qryClientes;
        for (q.First(); !q.Eof(); q.Next())
            n += q.FieldByName(QStringLiteral("SELECAO")).AsInteger();
        return n;
    }

    std::unique_ptr<ClientesRepresentante> clientes;
    QStringList perguntas;
};

TEST_F(ClientesAgenteTest, ExcluiCarimbaEAtivaLimpaOsVinculosMarcados)
{
    AbreClientes(740);
    EXPECT_EQ(Codigos(), (QStringList{u"601"_qs, u"602"_qs, u"604"_qs, u"606"_qs}));
    // Only the link marked ATUALIZADO "1" is drawn as not updated.
    {
        db::Query& q = clientes->qryClientes;
        // NaoAtualizado takes a row index, so the rows are read by index too, without moving the
        // query's cursor.
        const int codigo = q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Index();
        QStringList vermelhos;
        for (int i = 0; i < q.FetchedCount(); ++i)
            if (clientes->NaoAtualizado(i))
                vermelhos << q.RowValue(i, codigo).AsString();
        EXPECT_EQ(vermelhos, QStringList{u"601"_qs});
        // One past the last row must be answered with false instead of being read.
        EXPECT_FALSE(clientes->NaoAtualizado(q.FetchedCount()));
    }
    EXPECT_EQ(clientes->qryHistorico.RecordCount(), 2);
    clientes->qryHistorico.First();
    EXPECT_EQ(clientes->qryHistorico.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Bloqueado"));
    // Marking: all, none, and inverting twice restores the marks.
    clientes->MarcaClientes(1);
    EXPECT_EQ(Marcados(), 4);
    clientes->MarcaClientes(0);
    EXPECT_EQ(Marcados(), 0);
    Marca(u"602"_qs);
    // With 602 marked, the first inversion marks the other three and the second brings back the
    // single mark.
    clientes->MarcaClientes(2);
    clientes->MarcaClientes(2);
    EXPECT_EQ(Marcados(), 1);
    Marca(u"601"_qs);
    Marca(u"606"_qs);

    // Marked by now are 602, 601 and 606, so three links are removed and 604 stays.
    EXPECT_EQ(clientes->Exclui(), 3);
    EXPECT_EQ(perguntas.value(0).toStdString(), "Todos os clientes selecionados serão excluídos. Confirma?");
    EXPECT_EQ(Codigos(), QStringList{u"604"_qs});
    EXPECT_EQ(Marcados(), 0) << "the marks start cleared after a reopen";
    // With true the list shows the removed links instead of the active ones.
    clientes->Abre(true);
    EXPECT_EQ(Codigos(), (QStringList{u"601"_qs, u"602"_qs, u"606"_qs}));
    EXPECT_TRUE(clientes->AtivaHabilitado());
    EXPECT_EQ(clientes->qryClientes.FieldByName(QStringLiteral("USUARIO_EXCLUSAO")).AsString(), QStringLiteral("JOAO"));

    Marca(u"602"_qs);
    // Reactivating 602 takes it off the removed list, which is still the one open.
    EXPECT_EQ(clientes->Ativa(), 1);
    EXPECT_EQ(Codigos(), (QStringList{u"601"_qs, u"606"_qs}));
    ASSERT_TRUE(entidade->Confirma());
    // Removal keeps the row and stamps it: of the four links two carry a date, 601 and 606. COUNT
    // of a column and MIN both pass over nulls.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DATA_EXCLUSAO) || ' ' || MIN(USUARIO_EXCLUSAO) FROM "
                                   "TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 9000")),
              QStringLiteral("4 2 JOAO"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(USUARIO_EXCLUSAO, '-') || NVL2(DATA_EXCLUSAO, 'D', '-') FROM "
                                   "TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 602 AND CODIGO_REPRESENTANTE = "
                                   "9000")),
              QStringLiteral("--"));
}

TEST_F(ClientesAgenteTest, SemMarcaSemPermissaoOuSemLinhasNadaMuda)
{
    AbreClientes(740);
    // Nothing is marked, so a yes to the question still changes nothing.
    EXPECT_EQ(clientes->Exclui(), 0);
    EXPECT_EQ(perguntas.size(), 1) << "the question is still asked";
    entidade->Descarta();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0 WHERE USERNAME = 'JOAO'"));
    AbreClientes(740);
    clientes->MarcaClientes(1);
    EXPECT_EQ(clientes->Exclui(), 0);
    EXPECT_FALSE(clientes->PodeAdicionar());
    // One message from Exclui and one from PodeAdicionar; marking itself needs no permission.
    EXPECT_EQ(mensagens.size(), 2);
    EXPECT_TRUE(mensagens.value(0).startsWith(u"Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!"));
    EXPECT_EQ(perguntas.size(), 1) << "no question without the permission";
    // An agent without removed links: "Ativa" stays disabled.
    AbreClientes(730, true);
    // This is the removed link of agent 8000, and the one stamped link in the starting data.
    EXPECT_EQ(Codigos(), QStringList{u"605"_qs});
    Abre(700);
    // Entity 700 has no agent, so its removed list has no rows and there is nothing to reactivate.
    ClientesRepresentante semAgente(*agente);
    semAgente.Abre(true);
    EXPECT_FALSE(semAgente.AtivaHabilitado());
    ASSERT_TRUE(entidade->Confirma());
    // The one stamp is that of 605: the refused removal left nothing behind for the commit to
    // write.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(DATA_EXCLUSAO) FROM TORKA_FIN.CLIENTE_REPRESENTANTE")), QStringLiteral("1"));
}

TEST_F(ClientesAgenteTest, AtribuicaoEmMassaPorOpcao)
{
    // One choice in the dialog: the option and code entered, what leaving the field answers, the
    // name then shown, and the links that agent 8000 ends up with.
    struct Caso {
        OpcaoAdicao opcao;
        double codigo;
        const char* recusaAoSair; // empty: accepted
        const char* nome;
        const char* vinculados;   // the clients linked, in code order
    };
    const Caso casos[] = {
        {OpcaoAdicao::Todos, 0, "", "-", "601 603 606"},
        {OpcaoAdicao::Regiao, 10, "", "NORTE A", "601 606"},
        {OpcaoAdicao::Regiao, 12, "", "SEM SETOR", "603"},
        {OpcaoAdicao::Regiao, 11, "Região de Venda Inválida!", "-", ""},
        {OpcaoAdicao::Setor, 1, "", "NORTE", "601 606"},
        {OpcaoAdicao::Setor, 2, "Setor de Entrega Inválido!", "-", ""},
        {OpcaoAdicao::Agente, 9000, "", "VENDEDOR NORTE", "601 606"},
        {OpcaoAdicao::Agente, 8200, "Representante Inválido!", "-", ""},
        {OpcaoAdicao::Cliente, 601, "", "MERCADO UM", "601"},
        {OpcaoAdicao::Cliente, 602, "Cliente Inválido!", "-", ""},
        {OpcaoAdicao::Cliente, 605, "Cliente Inválido!", "-", ""},
        {OpcaoAdicao::Cliente, 604, "Cliente Inválido!", "-", ""},
    };
    const auto novos = [] {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE "
                                       "= 8000 AND DATA_EXCLUSAO IS NULL ORDER BY CODIGO_CLIENTE"));
        q.Open();
        QStringList c;
        for (; !q.Eof(); q.Next())
            c << q.Fields(0).AsString();
        return c.join(u' ').toStdString();
    };
    for (const Caso& c : casos) {
        Abre(730);
        AdicionaClientes dialogo(*agente);
        dialogo.Seleciona(c.opcao);
        const auto recusa = dialogo.Informa(c.codigo);
        EXPECT_EQ(recusa.value_or(Recusa{}).mensagem.toStdString(), QString::fromUtf8(c.recusaAoSair).toStdString());
        EXPECT_EQ(dialogo.Nome().toStdString(), QString::fromUtf8(c.nome).toStdString());
        // Starts at -1, a value no count can have, so a result of 0 shows that Confirma wrote it.
        int vinculados = -1;
        const auto falta = dialogo.Confirma(vinculados);
        if (recusa) {
            EXPECT_TRUE(falta.has_value()) << "a refused code stays 0";
        } else {
            ASSERT_FALSE(falta.has_value()) << falta->mensagem.toStdString();
            ASSERT_TRUE(entidade->Confirma());
            EXPECT_EQ(novos(), c.vinculados);
            // Again: nothing more.
            EXPECT_FALSE(dialogo.Confirma(vinculados));
            // The clients are linked by now, so repeating the same choice finds none left to add.
            EXPECT_EQ(vinculados, 0);
        }
        entidade->Descarta();
        // The links were committed, so Descarta cannot undo them and they are deleted by hand. The
        // date condition spares the removed link of 605, which a later case relies on.
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 8000 AND "
                                       "DATA_EXCLUSAO IS NULL"));
    }
}

TEST_F(ClientesAgenteTest, CodigoNaoInformadoETrocaDeOpcao)
{
    Abre(730);
    AdicionaClientes dialogo(*agente);
    const std::pair<OpcaoAdicao, const char*> faltas[] = {
        {OpcaoAdicao::Cliente, "Cliente não Informado!"},
        {OpcaoAdicao::Regiao, "Região de Venda não Informada!"},
        {OpcaoAdicao::Setor, "Setor de Entrega não Informado!"},
        {OpcaoAdicao::Agente, "Agente não Informado!"},
    };
    for (const auto& [opcao, mensagem] : faltas) {
        dialogo.Seleciona(opcao);
        // Leaving the code at 0 is not refused on the spot; it is Confirma that reports the
        // missing code, with a text for each option.
        EXPECT_FALSE(dialogo.Informa(0));
        int vinculados = -1;
        EXPECT_EQ(dialogo.Confirma(vinculados).value_or(Recusa{}).mensagem.toStdString(), QString::fromUtf8(mensagem).toStdString());
        EXPECT_EQ(vinculados, 0);
    }
    dialogo.Seleciona(OpcaoAdicao::Regiao);
    ASSERT_FALSE(dialogo.Informa(10));
    // Changing the option must clear the code and name; otherwise region 10 would be taken as
    // sector 10.
    dialogo.Seleciona(OpcaoAdicao::Setor);
    EXPECT_EQ(dialogo.Codigo(), 0);
    EXPECT_EQ(dialogo.Nome(), QStringLiteral("-"));
    // The searches offer what the checks accept.
    const auto oferece = [this](AdicionaClientes& d, OpcaoAdicao o) {
        d.Seleciona(o);
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(d.Pesquisa());
        // The search is bound to the current agent, 8000, and that agent is absent from the agents
        // offered below.
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente->Codigo()));
        q.Open();
        QStringList c;
        for (; !q.Eof(); q.Next())
            c << q.Fields(0).AsString();
        return c.join(u' ').toStdString();
    };
    // Region 11, sector 2 and agent 8200, refused when typed in the bulk test, are missing from
    // the searches as well.
    EXPECT_EQ(oferece(dialogo, OpcaoAdicao::Regiao), "10 12 13");
    EXPECT_EQ(oferece(dialogo, OpcaoAdicao::Setor), "1");
    EXPECT_EQ(oferece(dialogo, OpcaoAdicao::Agente), "8100 9000");
}

const char* const kVariavelPosto = "TORKA_AGENTE_POSTO";

// A workstation: links client 601 to agent 8000 by the single-client option and commits.
TEST(AgentePosto, VinculaUmCliente)
{
    const QByteArray arquivo = qgetenv(kVariavelPosto);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de dois postos";
    // Declared first, so it is destroyed last, after the editors that work on the database.
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade e;
    e.Prepara(730, false);
    CadastroRepresentante a(e);
    a.Abre();
    AdicionaClientes dialogo(a);
    dialogo.Seleciona(OpcaoAdicao::Cliente);
    int vinculados = -1;
    // If the other workstation has already committed, client 601 may be refused here; that is a
    // valid outcome and is reported as 0 links.
    const bool informado = !dialogo.Informa(601).has_value();
    if (informado)
        ASSERT_FALSE(dialogo.Confirma(vinculados));
    ASSERT_TRUE(e.Confirma());
    // Printed after the commit, so a reported 1 stands for a link already in the database.
    std::fprintf(stderr, "POSTO %d\n", informado ? vinculados : 0);
    std::fflush(stderr);
}

TEST_F(ClientesAgenteTest, DoisPostosVinculandoOMesmoClienteDaoUmVinculo)
{
    QProcess postos[2];
    // Both are started before either is waited for, so that their work can overlap.
    for (QProcess& p : postos)
        test::startTestChild(p, QStringLiteral("AgentePosto.*"), {{QString::fromLatin1(kVariavelPosto), arquivo}});
    QByteArray saidas[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(test::waitForMarker(postos[i], "POSTO ", saidas[i])) << saidas[i].toStdString();
        // The marker can arrive before the digit that follows it, so the process is left to finish
        // and the rest of its output is appended.
        postos[i].waitForFinished();
        saidas[i] += postos[i].readAllStandardError();
    }
    // Either workstation may win, so the test asks for exactly one that reports a new link.
    EXPECT_EQ(int(saidas[0].contains("POSTO 1")) + int(saidas[1].contains("POSTO 1")), 1)
        << saidas[0].toStdString() << saidas[1].toStdString();
    // Counts rows with or without a removal stamp, so a duplicate could not hide as a removed
    // link.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601 AND "
                                   "CODIGO_REPRESENTANTE = 8000")),
              QStringLiteral("1"));
}

} // namespace
} // namespace torka::registry::testing
